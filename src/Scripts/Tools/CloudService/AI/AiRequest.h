#pragma once
// One AI request on the platform's polled HTTP, bounded in time: sent at construction, it is done when its
// answer came or when AiServiceConfig::RequestBound() has passed on the runtime's clock (then cancelled, and
// answered as a connection error with `timedOut`). The curl time-outs are set to the same bound as a backstop.
// Destroying it (its routine stopped) cancels a request still running. Answers are read up to kMaxAnswerBytes.
//
//   AiRequest request(Platform::HttpRequest::PostRaw(url, json, "application/json"));
//   Engine::WaitUntil answered([&request] { return request.IsDone(); });
//   co_await answered;
//   if (request.Response().Succeeded()) ...
//
// Main thread only.

#include "Platform/Http/IHttp.h"

#include <memory>
#include <string>

namespace Platform {
class HttpClient;
}

namespace Corvane::Scripts::Tools::CloudService::AI {

class AiRequest {
public:
    static constexpr size_t kMaxAnswerBytes = 8u << 20;

    explicit AiRequest(Platform::HttpRequest request);
    // Sent through `client`, whose default headers it takes; the client must be over the platform's HTTP.
    AiRequest(Platform::HttpClient& client, Platform::HttpRequest request);
    ~AiRequest();
    AiRequest(const AiRequest&) = delete;
    AiRequest& operator=(const AiRequest&) = delete;

    // Whether it ended; passing the bound ends it here.
    bool IsDone();
    // The body received so far (the whole body once done).
    std::string ReceivedSoFar() const;
    // Only once done.
    const Platform::HttpResponse& Response() const;
    // A one-line account of a failure for the log: the status line or the transfer error, never a header.
    std::string FailureText() const;

private:
    struct State {
        bool done = false;
        Platform::HttpResponse response;
    };

    void Prepare(Platform::HttpRequest& request);
    Platform::IHttp::Completion Completion() const;

    std::shared_ptr<Platform::IHttp> m_http;
    std::shared_ptr<State> m_state;
    Platform::HttpHandle m_handle;
    double m_deadline = 0;
    double m_boundSeconds = 0;
};

}
