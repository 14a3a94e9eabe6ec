/*
 * Passes one request to the strategy routine for its method and waits for it to end, so the
 * hand-over object and the strategy both last as long as the request.
 */
#include "Scripts/Tools/Service/WebServiceRequestContext.h"

#include "Engine/Core/Debug.h"
#include "Scripts/Tools/Service/IWebServiceStrategy.h"

namespace Corvane::Scripts::Tools::Service {

Engine::Routine WebServiceRequestContext::ExecuteRequest(std::string method, std::string url, std::string body)
{
    // Also covers a strategy that throws before its own routine (and its own hand-over) exists.
    IWebServiceStrategy::ReadyToLaunchOnExit ready;
    std::shared_ptr<IWebServiceStrategy> strategy = serviceStrategy;
    if (strategy) {
        if (method == "GET") {
            // GET and DELETE pass on the URL alone; the body is dropped.
            co_await strategy->GetDataRequest(std::move(url));
            co_return;
        }
        if (method == "POST") {
            co_await strategy->PostDataRequest(std::move(url), std::move(body));
            co_return;
        }
        if (method == "PUT") {
            co_await strategy->PutDataRequest(std::move(url), std::move(body));
            co_return;
        }
        if (method == "DELETE") {
            co_await strategy->DeleteDataRequest(std::move(url));
            co_return;
        }
    }
    // Reached without a strategy or with an unknown method. The routine then simply ends, which
    // lets the queue go on.
    Engine::Debug::LogError("Web request not run: {0}", strategy ? "unknown method " + method : std::string("no strategy set"));
}

}
