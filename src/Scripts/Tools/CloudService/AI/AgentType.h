#pragma once
// The AI agents, by the number the setting "agentIndex" stores. A value's name in upper case ("DEV01") names the
// agent in the Devana table and its body file on the AI file server ("DEV01.json").

#include <optional>
#include <string>

namespace Corvane::Scripts::Tools::CloudService::AI {

enum class AgentType { Dev01 = 0, Cog01 = 1, Cog02 = 2, Cog03 = 3, Undefined = 4 };

// "DEV01", "COG01", "COG02", "COG03", "UNDEFINED".
std::string AgentTypeName(AgentType type);
// The agent a stored index names; nothing for an index of no agent (Undefined and beyond).
std::optional<AgentType> AgentTypeFromIndex(int index);

}
