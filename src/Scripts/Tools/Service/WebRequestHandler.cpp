#include "Scripts/Tools/Service/WebRequestHandler.h"

#include "Engine/Core/Debug.h"
#include "Scripts/Tools/Service/WebRequestAsyncOperation.h"

namespace Corvane::Scripts::Tools::Service {

Engine::Routine WebRequestHandler::SendWebRequest(Platform::HttpRequest request)
{
    response.Clear();
    auto operation = WebRequestAsyncOperation::Send(std::move(request));
    // A named awaiter: GCC 12 may destroy a co_await temporary twice, and this one holds the request.
    Engine::WaitUntil ended([operation] { return operation->isDone(); });
    co_await ended;
    try {
        SaveResponseMessage(*operation);
    } catch (const std::exception& e) {
        Engine::Debug::LogError("Could not read the web answer: {0}", e.what());
    }
}

void WebRequestHandler::SaveResponseMessage(const WebRequestAsyncOperation& request)
{
    const auto& result = request.result();
    response.webResponseCodeStatus = result.status.empty() ? "0" : result.status;
    response.webResponse.clear();
    if (result.Succeeded()) {
        // A download into a file has no text to keep.
        if (!request.request().downloadFile.empty())
            return;
        response.webResponse = result.body;
        response.webResponseErrorMessage.clear();
    } else {
        response.webResponseErrorMessage = result.timedOut && result.error.empty() ? "timed out" : result.error;
    }
}

}
