/*
 * Sends one HTTP request and lets its owner poll for the end. Prepare sets the limits and the
 * deadline before the request is moved into Send, and the answer then lands in a State shared with
 * the completion callback. The deadline is enforced inside IsDone, so the owner has to keep
 * polling it; either the callback or the expiry marks the State as done.
 */
#include "Scripts/Tools/CloudService/AI/AiRequest.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Time.h"
#include "Platform/Http/HttpClient.h"
#include "Platform/Services/PlatformServices.h"
#include "Scripts/Tools/CloudService/AI/AiServiceConfig.h"

#include <algorithm>
#include <cassert>

namespace Corvane::Scripts::Tools::CloudService::AI {

AiRequest::AiRequest(Platform::HttpRequest request)
    : m_http(Platform::PlatformServices::SharedHttp())
    , m_state(std::make_shared<State>())
{
    Prepare(request);
    m_handle = m_http->Send(std::move(request), Completion());
}

AiRequest::AiRequest(Platform::HttpClient& client, Platform::HttpRequest request)
    : m_http(Platform::PlatformServices::SharedHttp())
    , m_state(std::make_shared<State>())
{
    // Cancel and ReceivedSoFar use the handle on m_http, so the client has to send over that same
    // object.
    assert(&client.Http() == m_http.get());
    Prepare(request);
    m_handle = client.Send(std::move(request), Completion());
}

AiRequest::~AiRequest()
{
    if (!m_state->done)
        m_http->Cancel(m_handle);
}

void AiRequest::Prepare(Platform::HttpRequest& request)
{
    const std::chrono::milliseconds bound = AiServiceConfig::RequestBound();
    request.WithTimeouts(std::min(bound, Platform::HttpRequest::kDefaultConnectTimeout), bound);
    request.maxBodyBytes = kMaxAnswerBytes;
    m_boundSeconds = std::chrono::duration<double>(bound).count();
    m_deadline = Engine::Time::realtimeSinceStartupAsDouble() + m_boundSeconds;
}

Platform::IHttp::Completion AiRequest::Completion() const
{
    // Captures the State and not `this`: a completion that comes after the request was destroyed
    // still writes into memory the callback keeps alive.
    return [state = m_state](const Platform::HttpResponse& response) {
        state->response = response;
        state->done = true;
    };
}

bool AiRequest::IsDone()
{
    if (!m_state->done && Engine::Time::realtimeSinceStartupAsDouble() >= m_deadline) {
        Platform::HttpResponse late;
        late.timedOut = true;
        late.error = Engine::Debug::Format("no complete answer within {0} s", m_boundSeconds);
        // Taken before Cancel, while the transfer is still there, so the late answer keeps the
        // part that arrived.
        late.body = m_http->ReceivedSoFar(m_handle);
        m_http->Cancel(m_handle);
        m_state->response = std::move(late);
        m_state->done = true;
    }
    return m_state->done;
}

std::string AiRequest::ReceivedSoFar() const { return m_state->done ? m_state->response.body : m_http->ReceivedSoFar(m_handle); }

const Platform::HttpResponse& AiRequest::Response() const { return m_state->response; }

std::string AiRequest::FailureText() const
{
    const Platform::HttpResponse& response = m_state->response;
    return "status " + response.status + (response.error.empty() ? "" : ", " + response.error);
}

}
