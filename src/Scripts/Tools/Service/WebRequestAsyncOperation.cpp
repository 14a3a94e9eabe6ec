/*
 * Wraps one HTTP transfer in a shared object that finishes exactly once, by an answer or by its
 * own destruction. Finish stores the result and then runs the waiting callbacks; later
 * registrations are answered at once from the stored result.
 */
#include "Scripts/Tools/Service/WebRequestAsyncOperation.h"

#include "Platform/Services/PlatformServices.h"

namespace Corvane::Scripts::Tools::Service {

std::shared_ptr<WebRequestAsyncOperation> WebRequestAsyncOperation::Send(Platform::HttpRequest request)
{
    auto operation = std::make_shared<WebRequestAsyncOperation>(request);
    auto http = Platform::PlatformServices::SharedHttp();
    operation->m_http = http;
    // The platform delivers completions inside Poll, never inside Send.
    std::weak_ptr<WebRequestAsyncOperation> weak = operation;
    // The callback holds the operation weakly; a strong hold would keep it alive during the
    // transfer, and letting go of it could no longer cancel the request.
    operation->m_handle = http->Send(std::move(request), [weak](const Platform::HttpResponse& response) {
        if (auto self = weak.lock())
            self->Finish(response);
    });
    return operation;
}

WebRequestAsyncOperation::WebRequestAsyncOperation(Platform::HttpRequest request)
    : m_request(std::move(request))
{
}

WebRequestAsyncOperation::~WebRequestAsyncOperation()
{
    if (m_done)
        return;
    if (auto http = m_http.lock())
        http->Cancel(m_handle);
    // Weak pointers no longer lock during destruction, so the waiting callbacks are told directly
    // here.
    Platform::HttpResponse aborted;
    aborted.error = "the request was aborted";
    Finish(aborted);
}

void WebRequestAsyncOperation::OnCompleted(Completed completed)
{
    if (!completed)
        return;
    if (m_done)
        completed(m_result);
    else
        m_completed.push_back(std::move(completed));
}

void WebRequestAsyncOperation::Finish(const Platform::HttpResponse& response)
{
    if (m_done)
        return;
    m_result = response;
    // Set before the callbacks run, so one that registers another gets it called immediately.
    m_done = true;
    // A callback may release the last hold on this operation: run them from copies.
    const Platform::HttpResponse result = m_result;
    auto completed = std::move(m_completed);
    m_completed.clear();
    for (auto& call : completed)
        call(result);
}

}
