/*
 * Converts agents to names and stored numbers to agents; the range test counts on the values
 * running without a gap from Dev01 up to Undefined.
 */
#include "Scripts/Tools/CloudService/AI/AgentType.h"

namespace Corvane::Scripts::Tools::CloudService::AI {

std::string AgentTypeName(AgentType type)
{
    switch (type) {
    case AgentType::Dev01:
        return "DEV01";
    case AgentType::Cog01:
        return "COG01";
    case AgentType::Cog02:
        return "COG02";
    case AgentType::Cog03:
        return "COG03";
    case AgentType::Undefined:
        // Leaves for the shared return below, which also answers for a value outside the
        // enumeration.
        break;
    }
    return "UNDEFINED";
}

std::optional<AgentType> AgentTypeFromIndex(int index)
{
    if (index < static_cast<int>(AgentType::Dev01) || index >= static_cast<int>(AgentType::Undefined))
        return std::nullopt;
    return static_cast<AgentType>(index);
}

}
