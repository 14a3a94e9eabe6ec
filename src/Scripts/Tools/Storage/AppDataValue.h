#pragma once
// The value of one setting and its conversions. Values are kept as the writer passed them; readers convert.
// Text forms follow the settings' stored formats: bools "True" / "False", numbers in the C locale.

#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

namespace Corvane::Scripts::Tools::Storage {

using DateTime = std::chrono::system_clock::time_point;
using Json = nlohmann::ordered_json;
using AppDataValue = std::variant<bool, int32_t, float, std::string, DateTime, Json>;

namespace AppDataConvert {

std::string ToText(const AppDataValue& value);
std::string FloatToText(float value);
std::string DateToText(DateTime value);

// Each throws std::runtime_error with a short reason when the value does not convert.
int32_t ToInt(const AppDataValue& value);
float ToFloat(const AppDataValue& value);
DateTime ToDate(const AppDataValue& value);
bool ParseBool(const std::string& text); // "true"/"false" in any case, blanks around allowed
int32_t ParseInt(const std::string& text);
float ParseFloat(const std::string& text);
DateTime ParseDate(const std::string& text);

}

}
