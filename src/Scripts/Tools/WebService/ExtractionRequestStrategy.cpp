/*
 * Runs a PUT request as a coroutine and passes its answer on to the derived strategy. The routine
 * waits for the launcher, copies the response and gives it to HandleResponse, which either has
 * SaveResponseToStore take the parsed object or calls LogFailure. Guards declared at the top of
 * the routine do the finishing work however it ends.
 */
#include "Scripts/Tools/WebService/ExtractionRequestStrategy.h"

#include "Engine/Core/Debug.h"
#include "Platform/Json/JsonParse.h"
#include "Scripts/Tools/Service/WebRequestLauncherManager.h"

using Corvane::Scripts::Tools::Service::WebRequestLauncherManager;

namespace {

struct RaiseOnExit {
    bool& flag;
    ~RaiseOnExit() { flag = true; }
};

}

Engine::Routine ExtractionRequestStrategy::PutDataRequest(std::string url, std::string body)
{
    // Keeps the strategy alive while the request is awaited, and requires it to be owned by a
    // shared_ptr. It is declared before the guards, so it is destroyed after them and the flag
    // that finish refers to still exists when it is raised.
    auto self = shared_from_this();
    ReadyToLaunchOnExit ready;
    RaiseOnExit finish { FinishFlag() };
    if (!WebRequestLauncherManager::instance) {
        Engine::Debug::LogError("{0} request not sent: no request launcher", Purpose());
        co_return;
    }
    co_await WebRequestLauncherManager::instance->LaunchResquest(std::move(url), std::move(body), "PUT");
    const auto response = WebRequestLauncherManager::webRequestHandler.response;
    HandleResponse(response.webResponseCodeStatus, response.webResponse);
}

void ExtractionRequestStrategy::HandleResponse(const std::string& status, const std::string& body)
{
    if (status != "200") {
        // An empty status is logged as "0", so the line still shows a value.
        LogFailure(status.empty() ? std::string("0") : status, body);
        return;
    }
    auto content = Platform::JsonParse::TryParseObject(body, "Extraction answer");
    // The parse is tested first, so SaveResponseToStore receives only an object that was read.
    if (!content || !SaveResponseToStore(*content))
        LogFailure("an unreadable answer", body);
}

Engine::Routine ExtractionRequestStrategy::GetDataRequest(std::string)
{
    return NotImplemented(std::string(Purpose()) + " GetDataRequest");
}

Engine::Routine ExtractionRequestStrategy::PostDataRequest(std::string, std::string)
{
    return NotImplemented(std::string(Purpose()) + " PostDataRequest");
}

Engine::Routine ExtractionRequestStrategy::DeleteDataRequest(std::string)
{
    return NotImplemented(std::string(Purpose()) + " DeleteDataRequest");
}
