#pragma once
// The service that speaks to an agent, by the agent's service name: "Mistral" or "Devana"; any other name
// raises std::runtime_error("No API service for this service").

#include "Scripts/Tools/CloudService/AI/Agent.h"
#include "Scripts/Tools/CloudService/AI/IApiService.h"

#include <memory>

namespace Corvane::Scripts::Tools::CloudService::AI {

class AgentApiServiceFactory {
public:
    static std::unique_ptr<IApiService> GetApiService(const Agent& agent);
};

}
