#include "Scripts/Tools/Service/WebRequestLauncherManager.h"

#include "Engine/Core/Debug.h"
#include "Scripts/Tools/Service/WebRequestFactory.h"
#include "Scripts/Tools/Service/WebRequestQueueManager.h"
#include "Scripts/Tools/Storage/BuildModeEnum.h"

namespace Corvane::Scripts::Tools::Service {

void WebRequestLauncherManager::Awake() { instance.Set(this); }

Engine::Routine WebRequestLauncherManager::LaunchResquest(std::string url, std::string payload, std::string method)
{
    auto& response = webRequestHandler.response;
    response.Clear();
    if (WebRequestQueueManager::CurrentBuildMode() == Storage::BuildModeEnum::Testing) {
        response.webResponseCodeStatus = "0";
        response.webResponseErrorMessage = "nothing is sent in a Testing build";
        co_return;
    }
    auto request = WebRequestFactory::CreateWebRequest(url, payload, method);
    if (!request) {
        response.webResponseCodeStatus = "0";
        response.webResponseErrorMessage = WebRequestFactory::IsAllowedAddress(url) ? "unknown method " + method
                                                                                   : std::string("the address is not https");
        Engine::Debug::LogError("Web request not sent ({0}): {1}", method, response.webResponseErrorMessage);
        co_return;
    }
    Engine::RoutineHandle sending = StartCoroutine(webRequestHandler.SendWebRequest(std::move(*request)));
    // Nothing of this component is touched after the wait: it may be gone by then.
    Engine::WaitWhile stillSending([sending] { return sending.IsRunning(); });
    co_await stillSending;
}

}
