/*
 * Takes in requests, merges those that match one still waiting, and starts them one after another
 * from a looping routine. The queue and the request manager's readyToLaunchRequest flag are the
 * shared state: the loop lowers the flag through TurnHeld, waits, then passes the head item on.
 * Awake installs the two callbacks through which the settings store feeds the queue, and Start or
 * a later OnEnable sets the loop going.
 */
#include "Scripts/Tools/Service/WebRequestQueueManager.h"

#include "Engine/Core/Debug.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Services/PlatformServices.h"
#include "Scripts/Tools/Service/IWebServiceStrategy.h"
#include "Scripts/Tools/Service/WebRequestManager.h"
#include "Scripts/Tools/Service/WebStorageRequestFactory.h"
#include "Scripts/Tools/Service/WebStorageRequestStrategy.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"
#include "Scripts/Tools/Storage/WebServiceHandler.h"

#include <typeinfo>

namespace Corvane::Scripts::Tools::Service {

using Storage::AppStorageManager;
using Storage::BuildModeEnum;
using Storage::WebServiceHandler;

namespace {

// The queue's turn, from the flag going down until the request starts. A queue stopped in its wait (turned off or
// destroyed), or left with nothing to send, gives the turn back, or no request would ever start again. It is held
// across a wait: the manager may be destroyed meanwhile, so it is kept weak.
class TurnHeld {
public:
    explicit TurnHeld(WebRequestManager& manager)
        : m_manager(&manager)
    {
        manager.readyToLaunchRequest = false;
    }
    ~TurnHeld()
    {
        // Empty after HandOver or once the manager is gone; the flag is then left alone.
        if (auto* manager = m_manager.get())
            manager->readyToLaunchRequest = true;
    }
    TurnHeld(const TurnHeld&) = delete;
    TurnHeld& operator=(const TurnHeld&) = delete;

    // The manager, while it is still the request manager.
    WebRequestManager* manager() const
    {
        auto* manager = m_manager.get();
        // Another manager may have become the instance during the wait. It has its own flag, so
        // nothing is started on the old one.
        return manager && manager == WebRequestManager::instance.get() ? manager : nullptr;
    }
    // Gives up the turn without raising the flag: from here the started request decides when the
    // next may go.
    void HandOver() { m_manager.reset(); }

private:
    Engine::WeakPtr<WebRequestManager> m_manager;
};

}

BuildModeEnum WebRequestQueueManager::CurrentBuildMode()
{
    if (auto* store = AppStorageManager::instance.get())
        return store->bm;
    // A text that names no mode falls through to Prod, like a missing one.
    if (auto mode = Storage::ParseBuildMode(Platform::PlatformServices::Config().GetString("buildMode")))
        return *mode;
    return BuildModeEnum::Prod;
}

void WebRequestQueueManager::Awake()
{
    instance.Set(this);
    WebServiceHandler::SetLauncher([](const Storage::Json& payload) {
        // The callback captures nothing and looks the queue up at each call; without a queue the
        // request is dropped.
        if (!instance)
            return;
        // A missing "deviceId", or one that is not text, becomes empty text, which PostUserConfig
        // then writes into the payload.
        const std::string deviceId = payload.contains("deviceId") && payload["deviceId"].is_string() ? payload["deviceId"].get<std::string>() : "";
        instance->AddRequestInQueue("PUT", WebStorageRequestFactory::PostUserConfig(deviceId, payload), std::make_shared<WebStorageRequestStrategy>());
    });
    AppStorageManager::SetRemoteConfigRequester([](const std::string& path) {
        if (!instance)
            return;
        instance->AddRequestInQueue("GET", WebRequestData(WebStorageRequestFactory::GetWebServiceUrl() + path, Json::object()),
            std::make_shared<WebStorageRequestStrategy>());
    });
}

void WebRequestQueueManager::OnDestroy()
{
    WebServiceHandler::SetLauncher(nullptr);
    AppStorageManager::SetRemoteConfigRequester(nullptr);
}

void WebRequestQueueManager::Start()
{
    // An OnEnable that comes before Start does nothing, so the first loop is begun here.
    m_started = true;
    StartProcessing();
}

void WebRequestQueueManager::OnEnable()
{
    // Routines stop while the object is off; the queue picks up again when it is back.
    if (m_started)
        StartProcessing();
}

void WebRequestQueueManager::StartProcessing()
{
    // Start and OnEnable both come here, and the check keeps them to one loop. In a Testing build
    // requests still join the queue, but no loop takes them out.
    if (m_processing.IsRunning() || CurrentBuildMode() == BuildModeEnum::Testing)
        return;
    m_processing = StartCoroutine(Processing());
}

std::shared_ptr<IWebServiceStrategy> WebRequestQueueManager::AddRequestInQueue(const std::string& method, WebRequestData data,
    std::shared_ptr<IWebServiceStrategy> strategy)
{
    if (!strategy || (method != "GET" && method != "POST" && method != "PUT" && method != "DELETE")) {
        Engine::Debug::LogError("Web request not queued: {0}", strategy ? "unknown method " + method : std::string("no strategy"));
        return nullptr;
    }
    std::shared_ptr<IWebServiceStrategy> carrier;
    for (auto& queued : requestQueue) {
        if (queued.method != method || queued.data.GetUrlPath() != data.GetUrlPath())
            continue;
        // An image request must never absorb a text request, nor the reverse.
        const IWebServiceStrategy& queuedStrategy = *queued.strategy;
        const IWebServiceStrategy& newStrategy = *strategy;
        if (typeid(queuedStrategy) != typeid(newStrategy))
            continue;
        queued.data.AddPayload(data.GetPayload());
        if (!carrier)
            carrier = queued.strategy;
    }
    // Merged: the caller gets the strategy already queued, and the one passed in will not run for
    // this request.
    if (carrier)
        return carrier;
    requestQueue.push_back({ method, std::move(data), strategy });
    return strategy;
}

Engine::Routine WebRequestQueueManager::Processing()
{
    // A request that finds the queue idle starts after about 0.2 to 0.5 s: up to 0.3 s until the
    // next tick, then the 0.2 s wait. Two starts are at least 0.5 s apart.
    for (;;) {
        auto& requestManager = WebRequestManager::instance;
        if (requestManager && requestManager->readyToLaunchRequest && !requestQueue.empty()) {
            TurnHeld turn(*requestManager);
            co_await Engine::WaitForSeconds(kWaitBeforeRequestSeconds);
            // Checked again because the manager and the queue can both change during the wait. If
            // either check fails, the turn's destructor raises the flag.
            if (auto* stillThere = turn.manager(); stillThere && !requestQueue.empty()) {
                // Taken out before it starts, so a later arrival cannot merge into a payload that
                // has already been turned into text.
                QueuedRequest item = std::move(requestQueue.front());
                requestQueue.pop_front();
                // Must come before Request. Otherwise the turn's destructor would raise the flag
                // at the end of this block, with the request still in flight.
                turn.HandOver();
                // Set before Request, whose routine picks up its strategy when it begins.
                stillThere->SetStrategy(item.strategy);
                stillThere->Request(item.method, item.data);
            }
        }
        co_await Engine::WaitForSeconds(kTickSeconds);
    }
}

}
