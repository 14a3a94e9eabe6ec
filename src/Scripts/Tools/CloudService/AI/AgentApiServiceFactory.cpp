/*
 * Picks the service class by an exact, case-sensitive match of the agent's service name with the
 * constants AgentFactory writes into it, and gives the caller sole ownership of a new service
 * built from that agent.
 */
#include "Scripts/Tools/CloudService/AI/AgentApiServiceFactory.h"

#include "Scripts/Tools/CloudService/AI/DevanaApiService.h"
#include "Scripts/Tools/CloudService/AI/DevanaConfig.h"
#include "Scripts/Tools/CloudService/AI/MistralApiService.h"
#include "Scripts/Tools/CloudService/AI/MistralConfig.h"

#include <stdexcept>

namespace Corvane::Scripts::Tools::CloudService::AI {

std::unique_ptr<IApiService> AgentApiServiceFactory::GetApiService(const Agent& agent)
{
    if (agent.AgentApiName == MistralConfig::API_NAME)
        return std::make_unique<MistralApiService>(agent);
    if (agent.AgentApiName == DevanaConfig::API_NAME)
        return std::make_unique<DevanaApiService>(agent);
    throw std::runtime_error("No API service for this service");
}

}
