/*
 * Answers requests in memory. Send parks each request in m_pending under a rising id, and Poll
 * takes it out, gets an answer from Respond and runs the completion. SendBlocking goes straight to
 * Respond, so neither holding nor Poll affects it. The mutex guards only m_requests and m_handler;
 * the pending map, the id counter and the hold flag belong to the polling thread.
 */
#include "Platform/Http/FakeHttp.h"

namespace Platform {

void FakeHttp::SetHandler(Handler handler)
{
    std::lock_guard lock(m_mutex);
    m_handler = std::move(handler);
}

void FakeHttp::HoldAnswers(bool hold) { m_hold = hold; }

void FakeHttp::SetPartialBody(HttpHandle handle, std::string body)
{
    if (auto found = m_pending.find(handle.id); found != m_pending.end())
        found->second.partial = std::move(body);
}

std::vector<HttpRequest> FakeHttp::Requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

HttpHandle FakeHttp::Send(HttpRequest request, Completion done)
{
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back(request);
    }
    uint64_t id = m_nextId++;
    m_pending.emplace(id, Pending { std::move(request), std::move(done), {} });
    return HttpHandle { id };
}

void FakeHttp::Cancel(HttpHandle handle) { m_pending.erase(handle.id); }

void FakeHttp::Poll()
{
    if (m_hold)
        return;
    // The ids are copied first because a completion may call Send or Cancel and change the map. A
    // request sent from a completion waits for the next Poll; one cancelled there is skipped by
    // the lookup below.
    std::vector<uint64_t> ids;
    for (auto& [id, pending] : m_pending)
        ids.push_back(id);
    for (uint64_t id : ids) {
        auto found = m_pending.find(id);
        if (found == m_pending.end())
            continue;
        Pending pending = std::move(found->second);
        m_pending.erase(found);
        HttpResponse response = Respond(pending.request);
        if (pending.done)
            pending.done(response);
    }
}

bool FakeHttp::IsRunning(HttpHandle handle) const { return m_pending.count(handle.id) != 0; }

std::string FakeHttp::ReceivedSoFar(HttpHandle handle) const
{
    auto found = m_pending.find(handle.id);
    return found == m_pending.end() ? std::string() : found->second.partial;
}

HttpResponse FakeHttp::SendBlocking(const HttpRequest& request)
{
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back(request);
    }
    return Respond(request);
}

HttpResponse FakeHttp::Answer(int status, std::string body)
{
    HttpResponse response;
    response.status = std::to_string(status);
    response.body = std::move(body);
    // Status 0 keeps the default ConnectionError outcome; 404 gives ProtocolError with "HTTP 404".
    if (status == 0) {
        response.error = "no answer";
    } else if (status >= 400) {
        response.outcome = HttpOutcome::ProtocolError;
        response.error = "HTTP " + response.status;
    } else {
        response.outcome = HttpOutcome::Success;
    }
    return response;
}

HttpResponse FakeHttp::Respond(const HttpRequest& request)
{
    // The handler is copied under the lock but called outside it, so it may itself call Requests()
    // or SetHandler().
    Handler handler;
    {
        std::lock_guard lock(m_mutex);
        handler = m_handler;
    }
    return handler ? handler(request) : Answer(0, {});
}

}
