#pragma once

#include <optional>
#include <string>

namespace Corvane::Scripts::Tools::Storage {

enum class BuildModeEnum { Testing = 0, Local = 1, Prod = 2 };

// "Testing", "Local" or "Prod" (the configuration's "buildMode"); nothing for any other text.
std::optional<BuildModeEnum> ParseBuildMode(const std::string& text);

}
