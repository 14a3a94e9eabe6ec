#pragma once
// One AI agent as AgentFactory builds it: which agent, which service speaks to it, its key and its request body.
// For Mistral the key is the whole text of the file server's key file; for Devana the agent's API key. Both are
// secrets: kept in memory only, never logged or shown.

#include "Scripts/Tools/CloudService/AI/AgentType.h"
#include "Scripts/Tools/CloudService/AI/IRequestBody.h"

#include <memory>
#include <string>

namespace Corvane::Scripts::Tools::CloudService::AI {

class Agent {
public:
    Agent() = default;
    Agent(AgentType type, std::string key, std::shared_ptr<const IRequestBody> body, std::string agentApiName)
        : Type(type)
        , AgentApiName(std::move(agentApiName))
        , ApiKey(std::move(key))
        , RequestBody(std::move(body))
    {
    }

    AgentType Type = AgentType::Undefined;
    // "Mistral" or "Devana".
    std::string AgentApiName;
    std::string ApiKey;
    // Shared, never changed: an agent is copied out of its factory's task.
    std::shared_ptr<const IRequestBody> RequestBody;
};

}
