#pragma once
// The one queue of requests to the maker's web services: first in, first out, one request in flight.
//
// A new request merges into every queued one with the same method, the same full URL (exact text) and a strategy
// of the same type: its payload joins theirs (WebRequestData::AddPayload) and it is dropped, its strategy with it.
// The request in flight is no longer queued, so a request arriving meanwhile waits behind it.
//
// Processing (from Start, never in a Testing build): every 0.3 s, when the request manager is ready and an item
// waits, wait 0.2 s (an arrival still merges into the head item), dequeue it and start it. No request is retried.
//
// While it exists, the queue carries the settings store's PUT and GET (installed in Awake, removed on destroy).

#include "Engine/Core/Component.h"
#include "Scripts/Tools/Service/WebRequestData.h"
#include "Scripts/Tools/Storage/BuildModeEnum.h"

#include <deque>
#include <memory>
#include <string>

namespace Corvane::Scripts::Tools::Service {

class IWebServiceStrategy;

class WebRequestQueueManager : public Engine::Component {
public:
    static inline Engine::StaticInstance<WebRequestQueueManager> instance;

    static constexpr double kTickSeconds = 0.3;
    static constexpr double kWaitBeforeRequestSeconds = 0.2;

    struct QueuedRequest {
        std::string method;
        WebRequestData data;
        std::shared_ptr<IWebServiceStrategy> strategy;
    };

    // Gives the strategy that will carry the request: the queued one it merged into, or its own. Nothing (and
    // nothing queued) for a method other than "GET", "POST", "PUT", "DELETE" or without a strategy.
    std::shared_ptr<IWebServiceStrategy> AddRequestInQueue(const std::string& method, WebRequestData data,
        std::shared_ptr<IWebServiceStrategy> strategy);

    // The settings store's mode once it exists, else the configuration's "buildMode", else Prod.
    static Storage::BuildModeEnum CurrentBuildMode();

    std::deque<QueuedRequest> requestQueue;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    Engine::Routine Processing();
    void StartProcessing();

    Engine::RoutineHandle m_processing;
    bool m_started = false;
};

}
