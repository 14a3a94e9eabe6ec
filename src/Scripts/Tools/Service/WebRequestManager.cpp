#include "Scripts/Tools/Service/WebRequestManager.h"

#include "Engine/Core/Debug.h"
#include "Scripts/Tools/Service/WebRequestData.h"

namespace Corvane::Scripts::Tools::Service {

void WebRequestManager::Awake() { instance.Set(this); }

void WebRequestManager::SetStrategy(std::shared_ptr<IWebServiceStrategy> strategy)
{
    webServiceRequestContext.SetStrategy(std::move(strategy));
}

void WebRequestManager::Request(const std::string& method, const WebRequestData& data)
{
    if (m_requestRoutine.IsRunning()) {
        try {
            m_requestRoutine.Stop();
        } catch (const std::exception& e) {
            Engine::Debug::LogWarning("Could not stop the previous web request: {0}", e.what());
        }
        // The stopped strategy handed the queue on as it ended; this request holds it now.
        readyToLaunchRequest = false;
    }
    m_requestRoutine = StartCoroutine(webServiceRequestContext.ExecuteRequest(method, data.GetUrlPath(), data.GetStringPayload()));
    // Not running now: it ended at once (and handed on), or it was refused (this object is off) and never will.
    if (!m_requestRoutine.IsRunning())
        readyToLaunchRequest = true;
}

}
