#pragma once
// Starts the request the queue hands over, one at a time. `readyToLaunchRequest` is the only hand-over with the
// queue: false from the dequeuing of a request until its strategy routine ends.

#include "Engine/Core/Component.h"
#include "Scripts/Tools/Service/WebServiceRequestContext.h"

#include <memory>
#include <string>

namespace Corvane::Scripts::Tools::Service {

class IWebServiceStrategy;
class WebRequestData;

class WebRequestManager : public Engine::Component {
public:
    static inline Engine::StaticInstance<WebRequestManager> instance;

    // Called by the queue only.
    void Request(const std::string& method, const WebRequestData& data);
    void SetStrategy(std::shared_ptr<IWebServiceStrategy> strategy);

    WebServiceRequestContext webServiceRequestContext;
    bool readyToLaunchRequest = true;

protected:
    void Awake() override;

private:
    Engine::RoutineHandle m_requestRoutine;
};

}
