#pragma once
// Runs one request with the strategy set for it: "GET", "POST", "PUT" and "DELETE" go to the strategy's routine of
// that method. The routine keeps its strategy alive until it ends, whatever strategy is set meanwhile.

#include "Engine/Core/Routine.h"

#include <memory>
#include <string>

namespace Corvane::Scripts::Tools::Service {

class IWebServiceStrategy;

class WebServiceRequestContext {
public:
    void SetStrategy(std::shared_ptr<IWebServiceStrategy> strategy) { serviceStrategy = std::move(strategy); }

    Engine::Routine ExecuteRequest(std::string method, std::string url, std::string body);

    std::shared_ptr<IWebServiceStrategy> serviceStrategy;
};

}
