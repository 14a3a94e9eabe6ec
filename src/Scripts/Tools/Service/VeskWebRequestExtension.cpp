/*
 * Turns a callback-based web request into an awaitable task. A null operation gives a response
 * whose error is "no request", a finished one gives its stored result, and a running one completes
 * the task from its completion callback.
 */
#include "Scripts/Tools/Service/VeskWebRequestExtension.h"

#include "Scripts/Tools/Service/WebRequestAsyncOperation.h"

namespace Corvane::Scripts::Tools::Service {

Engine::Task<Platform::HttpResponse> VeskWebRequestExtension::GetAwaiter(std::shared_ptr<WebRequestAsyncOperation> operation)
{
    if (!operation) {
        Platform::HttpResponse none;
        none.error = "no request";
        co_return none;
    }
    if (operation->isDone())
        co_return operation->result();
    Engine::TaskCompletionSource<Platform::HttpResponse> source;
    operation->OnCompleted([source](const Platform::HttpResponse& response) mutable { source.SetResult(response); });
    // This frame holds the request until it ends.
    co_return co_await source.GetTask();
}

}
