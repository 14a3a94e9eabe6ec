#pragma once
// The value type of a setting, parsed once from its declared text so that every switch over it is checked by the
// compiler: "bool", "int", "float", "string", "date", "json".

#include <optional>
#include <string>

namespace Corvane::Scripts::Tools::Storage {

enum class AppDataType { Bool, Int, Float, String, Date, Json };

// Nothing for any other text (exact, lower case as declared).
std::optional<AppDataType> ParseAppDataType(const std::string& text);

}
