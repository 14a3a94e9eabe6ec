#pragma once
// Where the AI services are and what lets the app use them. Addresses and the time bound are settings of the
// configuration ("aiFileServerUrl", "mistralApiUrl", "devanaApiUrl", "aiRequestTimeoutSeconds"); the file
// server's credentials and the Devana keys are secrets of the build ("aiFileServerUser", "aiFileServerPassword",
// "devanaKeyDev01" ... "devanaKeyCog03"): from the environment or the owner-only secrets file, never from the
// repository, never logged. Only https addresses are used (plain http to the loopback host alone, for tests).

#include "Scripts/Tools/CloudService/AI/AgentType.h"

#include <chrono>
#include <optional>
#include <string>

namespace Corvane::Scripts::Tools::CloudService::AI {

class AiServiceConfig {
public:
    static constexpr double kDefaultBoundSeconds = 120;

    // How long any one AI request may take before it ends as "Error": "aiRequestTimeoutSeconds" when it reads
    // as a number from 0.1 to 600, else 120 s.
    static std::chrono::milliseconds RequestBound();
    // A configuration value, empty when unset.
    static std::string Setting(const std::string& key);
    // A secret of the build; nothing when unset or empty.
    static std::optional<std::string> Secret(const std::string& name);
    // The secret that holds a Devana agent's key: "devanaKey" + "Dev01".
    static std::string DevanaKeyName(AgentType type);
    // base + path with one "/" between them, however the base ends.
    static std::string Join(const std::string& base, const std::string& path);
    // An address the app may send secrets to.
    static bool IsUsableAddress(const std::string& url);
};

}
