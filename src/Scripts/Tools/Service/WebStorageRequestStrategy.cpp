/*
 * Carries settings to and from the service through the shared launcher and reports the outcome to
 * the settings store. Each routine awaits the launch, reads the shared response at once, and only
 * then looks up the store, which may have come or gone during the wait. A PUT reads its settings
 * back out of the body it sent, so the store hears about exactly those values.
 */
#include "Scripts/Tools/Service/WebStorageRequestStrategy.h"

#include "Engine/Core/Debug.h"
#include "Platform/Json/JsonParse.h"
#include "Scripts/Tools/Service/WebRequestLauncherManager.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"

namespace Corvane::Scripts::Tools::Service {

using Storage::AppStorageManager;
using Storage::Json;

namespace {

// The settings a PUT body carries ("config" is JSON text).
Json SentConfig(const std::string& body)
{
    // Both forms of "config" are accepted: {"config": "{\"a\":1}"} and {"config": {"a":1}} each
    // give {"a":1}. A body or text that cannot be read gives an empty object, so no value is
    // confirmed or handed back.
    auto payload = Platform::JsonParse::TryParseObject(body);
    if (!payload || !payload->contains("config"))
        return Json::object();
    const Json& config = (*payload)["config"];
    if (config.is_object())
        return config;
    if (config.is_string()) {
        if (auto parsed = Platform::JsonParse::TryParseObject(config.get<std::string>()))
            return *parsed;
    }
    return Json::object();
}

}

Engine::Routine WebStorageRequestStrategy::GetDataRequest(std::string url)
{
    ReadyToLaunchOnExit ready;
    // Without a launcher a GET just ends, and the settings in memory stay as they are.
    if (!WebRequestLauncherManager::instance)
        co_return;
    co_await WebRequestLauncherManager::instance->LaunchResquest(url, "", "GET");
    // A copy, because the shared response is overwritten by the next request.
    const WebRequestResponse response = WebRequestLauncherManager::webRequestHandler.response;
    if (response.webResponseCodeStatus != "200") {
        Engine::Debug::LogWarning("Stored settings not received ({0}): {1}", response.webResponseCodeStatus, response.webResponseErrorMessage);
        co_return;
    }
    auto answer = Platform::JsonParse::TryParseObject(response.webResponse);
    if (!answer || !answer->contains("config") || !(*answer)["config"].is_object()) {
        Engine::Debug::LogWarning("Stored settings not merged: the answer holds no \"config\" object");
        co_return;
    }
    if (auto* store = AppStorageManager::instance.get())
        store->EditAppDataFromWebService((*answer)["config"]);
}

Engine::Routine WebStorageRequestStrategy::PutDataRequest(std::string url, std::string body)
{
    ReadyToLaunchOnExit ready;
    // Stays empty when there is no launcher. That counts as a failed send, and the warning names
    // it.
    std::string status;
    if (WebRequestLauncherManager::instance) {
        co_await WebRequestLauncherManager::instance->LaunchResquest(url, body, "PUT");
        status = WebRequestLauncherManager::webRequestHandler.response.webResponseCodeStatus;
    }
    auto* store = AppStorageManager::instance.get();
    if (!store)
        co_return;
    auto& handler = store->appStorageChain.webServiceHandler;
    // The body may hold several changes merged while they waited in the queue; all of them are
    // confirmed or handed back together.
    if (status == "200") {
        handler.ConfirmSent(SentConfig(body));
    } else {
        Engine::Debug::LogWarning("Settings not stored on the service ({0}); they leave with the next change", status.empty() ? "no launcher" : status);
        handler.RestoreUnsent(SentConfig(body));
    }
}

Engine::Routine WebStorageRequestStrategy::PostDataRequest(std::string, std::string) { return NotImplemented("WebStorageRequestStrategy.PostDataRequest"); }
Engine::Routine WebStorageRequestStrategy::DeleteDataRequest(std::string) { return NotImplemented("WebStorageRequestStrategy.DeleteDataRequest"); }

}
