#include "Scripts/Tools/Service/WebRequestLauncherManager.h"

#include "Engine/Core/Debug.h"
#include "Scripts/Tools/Service/WebRequestFactory.h"
#include "Scripts/Tools/Service/WebRequestQueueManager.h"
#include "Scripts/Tools/Storage/BuildModeEnum.h"

namespace Corvane::Scripts::Tools::Service {

namespace {

// A launch that goes away before its answer (its request runner stopped or destroyed) takes its send with it, so
// no abandoned transfer runs on and writes the shared response under the next request.
class StopSendOnExit {
public:
    explicit StopSendOnExit(const Engine::RoutineHandle& sending)
        : m_sending(sending)
    {
    }
    ~StopSendOnExit()
    {
        if (m_sending.IsRunning())
            m_sending.Stop();
    }
    StopSendOnExit(const StopSendOnExit&) = delete;
    StopSendOnExit& operator=(const StopSendOnExit&) = delete;

private:
    Engine::RoutineHandle m_sending;
};

}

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
    StopSendOnExit stopSend(sending);
    Engine::WaitWhile stillSending([sending] { return sending.IsRunning(); });
    co_await stillSending;
    // The send was stopped before an answer was stored (this component turned off or destroyed).
    auto& stored = webRequestHandler.response;
    if (stored.webResponseCodeStatus.empty()) {
        stored.webResponseCodeStatus = "0";
        stored.webResponseErrorMessage = "the request was stopped";
        Engine::Debug::LogWarning("Web request stopped before its answer ({0})", method);
    }
}

}
