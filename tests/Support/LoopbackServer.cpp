/*
 * Runs an httplib server on its own thread and sends every registered method through Serve, which
 * records the request, picks an answer and then sends, delays, holds or streams it. One mutex
 * guards the records, script, handlers and chunk counters, and one condition variable announces
 * arrivals, releases, sent chunks and the stop. The stopping flag is never reset, so an object
 * serves for one Start() and one Stop().
 */
#include "Support/LoopbackServer.h"

#include <httplib.h>
#include <stdexcept>

namespace Tests {

std::string RecordedRequest::Header(const std::string& name) const
{
    for (const auto& [key, value] : headers) {
        // Sizes are compared first because std::equal would otherwise read past a shorter name. An
        // absent header and an empty one both give an empty string.
        if (key.size() == name.size()
            && std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
            return value;
    }
    return {};
}

LoopbackServer::LoopbackServer()
    : m_server(std::make_unique<httplib::Server>())
{
    auto serve = [this](const httplib::Request& request, httplib::Response& response) { Serve(request, response); };
    m_server->Get(".*", serve);
    m_server->Put(".*", serve);
    m_server->Post(".*", serve);
    m_server->Delete(".*", serve);
    m_server->Patch(".*", serve);
    // A held request occupies one of these eight workers until it is released or the server stops,
    // so eight held at once leave none for the next.
    m_server->new_task_queue = [] { return new httplib::ThreadPool(8); };
}

LoopbackServer::~LoopbackServer() { Stop(); }

void LoopbackServer::Start()
{
    m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0)
        throw std::runtime_error("LoopbackServer: could not bind 127.0.0.1");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // Waits for the accept loop, so that a Stop() right after Start() finds a running server to
    // end.
    while (!m_server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void LoopbackServer::Stop()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping)
            return;
        m_stopping = true;
    }
    // Held workers must wake before the join, which would otherwise wait for them forever. The
    // flag is set under the mutex so that no waiter misses the change, and a second call returns
    // at once.
    m_changed.notify_all();
    m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
}

std::string LoopbackServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }

void LoopbackServer::Script(ScriptedResponse response)
{
    std::lock_guard lock(m_mutex);
    m_script.push_back(std::move(response));
}

void LoopbackServer::On(const std::string& method, const std::string& path, Handler handler)
{
    std::lock_guard lock(m_mutex);
    // Setting the same method and path again replaces the earlier handler.
    m_handlers[{ method, path }] = std::move(handler);
}

std::vector<RecordedRequest> LoopbackServer::Requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

size_t LoopbackServer::RequestCount() const
{
    std::lock_guard lock(m_mutex);
    return m_requests.size();
}

bool LoopbackServer::WaitForRequests(size_t n, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_mutex);
    // Counts all requests since construction, not since this call, and gives false on time-out.
    return m_changed.wait_for(lock, timeout, [&] { return m_requests.size() >= n; });
}

void LoopbackServer::Serve(const httplib::Request& request, httplib::Response& response)
{
    RecordedRequest recorded;
    recorded.method = request.method;
    recorded.path = request.path;
    // httplib hands over decoded parameters sorted by name, so "b=2&a=x%20y" is recorded as "a=x
    // y&b=2", not as it was sent.
    for (const auto& [key, value] : request.params)
        recorded.query += (recorded.query.empty() ? "" : "&") + key + "=" + value;
    for (const auto& [key, value] : request.headers)
        recorded.headers.emplace(key, value);
    recorded.body = request.body;

    ScriptedResponse answer { 404, R"({"error":"no scripted answer"})" };
    Handler handler;
    {
        std::lock_guard lock(m_mutex);
        // Recording comes before answering, so a request that is held still counts for
        // WaitForRequests. One taken by a handler uses up no scripted answer; scripts A and B
        // answer three others with A, B, B.
        m_requests.push_back(recorded);
        auto found = m_handlers.find({ request.method, request.path });
        if (found != m_handlers.end()) {
            handler = found->second;
        } else if (!m_script.empty()) {
            answer = m_script.front();
            m_lastScripted = answer;
            m_script.pop_front();
        } else if (m_lastScripted) {
            answer = *m_lastScripted;
        }
    }
    m_changed.notify_all();
    // Runs without the lock, so a handler may call Requests() or Script() on this server; several
    // workers can be in it at once.
    if (handler)
        answer = handler(recorded);

    std::unique_lock lock(m_mutex);
    if (answer.neverAnswer) {
        m_changed.wait(lock, [&] { return m_stopping; });
        return;
    }
    // A stop cuts the delay short.
    if (answer.delay.count() > 0)
        m_changed.wait_for(lock, answer.delay, [&] { return m_stopping; });
    lock.unlock();
    response.status = answer.status;
    for (const auto& [key, value] : answer.headers)
        response.set_header(key, value);
    if (answer.chunks.empty()) {
        response.set_content(answer.body, answer.contentType);
        return;
    }
    // httplib calls the provider repeatedly after Serve has returned, so the position lives on the
    // heap and the chunks are copied into the lambda.
    auto next = std::make_shared<size_t>(0);
    response.set_chunked_content_provider(answer.contentType,
        [this, next, chunks = answer.chunks, hold = answer.holdChunks](size_t, httplib::DataSink& sink) {
            if (*next == chunks.size()) {
                sink.done();
                return true;
            }
            std::unique_lock lock(m_mutex);
            if (hold) {
                // Both counters are totals over all requests. After ReleaseChunks(2) two held
                // chunks go, and the third waits because 2 < 2 is false. Claiming under the lock
                // keeps two streams from using the same release.
                m_changed.wait(lock, [&] { return m_stopping || m_chunksHeldSent < m_chunksReleased; });
                if (m_stopping)
                    return false;
                ++m_chunksHeldSent;
            }
            // Writing without the lock keeps a slow client from blocking the other requests.
            lock.unlock();
            const std::string& chunk = chunks[(*next)++];
            const bool written = sink.write(chunk.data(), chunk.size());
            lock.lock();
            ++m_chunksSent;
            lock.unlock();
            m_changed.notify_all();
            return written;
        });
}

void LoopbackServer::ReleaseChunks(size_t count)
{
    {
        std::lock_guard lock(m_mutex);
        m_chunksReleased += count;
    }
    m_changed.notify_all();
}

size_t LoopbackServer::ChunksSent() const
{
    std::lock_guard lock(m_mutex);
    return m_chunksSent;
}

}
