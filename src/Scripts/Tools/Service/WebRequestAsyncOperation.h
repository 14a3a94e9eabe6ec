#pragma once
// One engine web request on its way: sent through the platform HTTP when created, done when the answer (or the
// failure) came. Released before it is done, it cancels the transfer and reports it aborted, so nothing that
// awaits it is left hanging.
//
//   auto operation = WebRequestAsyncOperation::Send(Platform::HttpRequest::Get(url));
//   Engine::WaitUntil done([operation] { return operation->isDone(); });   // named: see Routine.h
//   co_await done;

#include "Platform/Http/IHttp.h"

#include <functional>
#include <memory>
#include <vector>

namespace Corvane::Scripts::Tools::Service {

class WebRequestAsyncOperation : public std::enable_shared_from_this<WebRequestAsyncOperation> {
public:
    using Completed = std::function<void(const Platform::HttpResponse&)>;

    static std::shared_ptr<WebRequestAsyncOperation> Send(Platform::HttpRequest request);

    explicit WebRequestAsyncOperation(Platform::HttpRequest request);
    ~WebRequestAsyncOperation();
    WebRequestAsyncOperation(const WebRequestAsyncOperation&) = delete;
    WebRequestAsyncOperation& operator=(const WebRequestAsyncOperation&) = delete;

    bool isDone() const { return m_done; }
    const Platform::HttpRequest& request() const { return m_request; }
    // The answer; meaningful once done.
    const Platform::HttpResponse& result() const { return m_result; }
    // Runs `completed` when the request ends, or at once when it has ended.
    void OnCompleted(Completed completed);

private:
    void Finish(const Platform::HttpResponse& response);

    Platform::HttpRequest m_request;
    Platform::HttpResponse m_result;
    std::weak_ptr<Platform::IHttp> m_http;
    Platform::HttpHandle m_handle;
    std::vector<Completed> m_completed;
    bool m_done = false;
};

}
