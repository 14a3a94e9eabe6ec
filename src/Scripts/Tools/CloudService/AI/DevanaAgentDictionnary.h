#pragma once
// The four Devana agents by name ("COG01", "COG02", "COG03", "DEV01"), filled on first use with their keys from
// the build's secrets ("devanaKeyCog01" ...; empty when unset) and emptied with the other process-wide stores.

#include "Engine/Core/StaticStores.h"
#include "Scripts/Tools/CloudService/AI/Agent.h"

#include <map>
#include <string>

namespace Corvane::Scripts::Tools::CloudService::AI {

class DevanaAgentDictionnary {
public:
    static const std::map<std::string, Agent>& agents();

private:
    static void Reset();
    static inline const bool s_resetRegistered = Engine::StaticStores::Register(&Reset);
};

}
