/*
 * Keeps the name-to-agent map in an optional inside one function-local static. The first lookup
 * fills it and later lookups return the same map by reference. A reset empties the optional, so
 * the next lookup builds new agents and asks for the secrets again; a reference taken before a
 * reset must not be used after it.
 */
#include "Scripts/Tools/CloudService/AI/DevanaAgentDictionnary.h"

#include "Scripts/Tools/CloudService/AI/AiServiceConfig.h"
#include "Scripts/Tools/CloudService/AI/DevanaConfig.h"
#include "Scripts/Tools/CloudService/AI/DevanaRequestBody.h"

#include <optional>

namespace Corvane::Scripts::Tools::CloudService::AI {

namespace {

std::optional<std::map<std::string, Agent>>& Table()
{
    static std::optional<std::map<std::string, Agent>> table;
    return table;
}

}

void DevanaAgentDictionnary::Reset() { Table().reset(); }

const std::map<std::string, Agent>& DevanaAgentDictionnary::agents()
{
    auto& table = Table();
    // An unset optional, not an empty map, marks the table as still to be built.
    if (!table) {
        table.emplace();
        for (AgentType type : { AgentType::Cog01, AgentType::Cog02, AgentType::Cog03, AgentType::Dev01 }) {
            const std::string key = AiServiceConfig::Secret(AiServiceConfig::DevanaKeyName(type)).value_or("");
            table->emplace(AgentTypeName(type), Agent(type, key, std::make_shared<DevanaRequestBody>(), DevanaConfig::API_NAME));
        }
    }
    return *table;
}

}
