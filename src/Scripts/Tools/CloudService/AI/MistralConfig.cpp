/*
 * Chooses between two servers, each with its own setting: the key and body files come from the
 * file server, while messages go to the chat endpoint.
 */
#include "Scripts/Tools/CloudService/AI/MistralConfig.h"

#include "Scripts/Tools/CloudService/AI/AiServiceConfig.h"

namespace Corvane::Scripts::Tools::CloudService::AI {

std::string MistralConfig::CORVANE_BASE_URL() { return AiServiceConfig::Setting("aiFileServerUrl"); }

std::string MistralConfig::API_BASE_URL() { return AiServiceConfig::Join(AiServiceConfig::Setting("mistralApiUrl"), CHAT_COMPLETIONS_PATH); }

std::string MistralConfig::GetUrlFor(Method method, AgentType agentType)
{
    switch (method) {
    case Method::AUTH:
        return AiServiceConfig::Join(CORVANE_BASE_URL(), "key.json");
    case Method::GET:
        // Only this case uses the agent type; the others ignore it, so callers there can pass
        // Undefined.
        return AiServiceConfig::Join(CORVANE_BASE_URL(), AgentTypeName(agentType) + ".json");
    case Method::POST:
        return API_BASE_URL();
    }
    return "404";
}

}
