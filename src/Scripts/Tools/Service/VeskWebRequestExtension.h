#pragma once
// Awaiting an engine web request from asynchronous code: the task completes with the request's answer when it
// ends, at once when it has ended already. The task holds the request until then.
//
//   Engine::Task<void> Fetch() {
//       auto response = co_await VeskWebRequestExtension::GetAwaiter(WebRequestAsyncOperation::Send(request));
//   }

#include "Engine/Core/Task.h"
#include "Platform/Http/HttpResponse.h"

#include <memory>

namespace Corvane::Scripts::Tools::Service {

class WebRequestAsyncOperation;

class VeskWebRequestExtension {
public:
    static Engine::Task<Platform::HttpResponse> GetAwaiter(std::shared_ptr<WebRequestAsyncOperation> operation);
};

}
