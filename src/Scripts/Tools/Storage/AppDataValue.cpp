/*
 * Converts a setting's value between the kinds the variant can hold and the texts kept for them.
 * ToText, ToInt and ToFloat visit the variant and choose a branch at compile time, with JSON
 * values looked at again by their own kind at run time. Texts go on to the Parse functions, which
 * take the whole trimmed text or throw, except that ParseDate stops after the seconds. ToDate goes
 * through ToText for whatever is not already a date. No state is kept between calls.
 */
#include "Scripts/Tools/Storage/AppDataValue.h"

#include "Platform/Text/Ascii.h"

#include "Scripts/Tools/Storage/BuildModeEnum.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <ctime>
#include <iomanip>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace Corvane::Scripts::Tools::Storage {

std::optional<BuildModeEnum> ParseBuildMode(const std::string& text)
{
    if (text == "Testing")
        return BuildModeEnum::Testing;
    if (text == "Local")
        return BuildModeEnum::Local;
    if (text == "Prod")
        return BuildModeEnum::Prod;
    return std::nullopt;
}

namespace AppDataConvert {

namespace {

std::string Trim(const std::string& text)
{
    return std::string(Platform::Ascii::Trim(text));
}

// The range is checked after rounding and before the cast, because casting a double outside the
// int32_t range is undefined. 2.5 gives 2, 3.5 gives 4, and 2147483647.4 still fits as 2147483647.
int32_t RoundToInt(double value)
{
    if (!std::isfinite(value))
        throw std::runtime_error("not a finite number");
    double rounded = std::nearbyint(value); // halves to even under the default rounding mode
    if (rounded < std::numeric_limits<int32_t>::min() || rounded > std::numeric_limits<int32_t>::max())
        throw std::runtime_error("number out of the integer range");
    return static_cast<int32_t>(rounded);
}

// A JSON value reads like the plain value it stands for: a string comes without the quotes dump()
// would add, and a boolean as "True" rather than JSON's "true". Fractions are narrowed to float
// first, so 0.1 prints as "0.1". Null gives an empty text; integers, arrays and objects are dumped
// as JSON.
std::string JsonText(const Json& json)
{
    if (json.is_string())
        return json.get<std::string>();
    if (json.is_boolean())
        return json.get<bool>() ? "True" : "False";
    if (json.is_number_float())
        return FloatToText(static_cast<float>(json.get<double>()));
    if (json.is_null())
        return "";
    return json.dump();
}

}

std::string FloatToText(float value)
{
    // to_chars writes the shortest text that reads back as the same float, whatever the locale,
    // and adds no terminating zero, so the length comes from result.ptr.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Written in UTC and in whole seconds, for example "2024-01-31T10:00:00Z"; a fraction of a second
// does not survive the trip through text.
std::string DateToText(DateTime value)
{
    std::time_t seconds = std::chrono::system_clock::to_time_t(value);
    std::tm parts {};
    gmtime_r(&seconds, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return buffer;
}

std::string ToText(const AppDataValue& value)
{
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>)
                return v ? "True" : "False";
            else if constexpr (std::is_same_v<T, int32_t>)
                return std::to_string(v);
            else if constexpr (std::is_same_v<T, float>)
                return FloatToText(v);
            else if constexpr (std::is_same_v<T, std::string>)
                return v;
            else if constexpr (std::is_same_v<T, DateTime>)
                return DateToText(v);
            else
                return JsonText(v);
        },
        value);
}

bool ParseBool(const std::string& text)
{
    const std::string lower = Platform::Ascii::ToLower(Platform::Ascii::Trim(text));
    if (lower == "true")
        return true;
    if (lower == "false")
        return false;
    throw std::runtime_error("'" + text + "' is not a boolean");
}

int32_t ParseInt(const std::string& text)
{
    std::string trimmed = Trim(text);
    const char* begin = trimmed.data();
    const char* end = begin + trimmed.size();
    // from_chars takes a minus sign but no plus, so a leading plus is stepped over here: "+5"
    // gives 5.
    if (begin != end && *begin == '+')
        ++begin;
    int32_t value = 0;
    auto result = std::from_chars(begin, end, value);
    // Checking result.ptr against end refuses trailing characters, so "12px" fails instead of
    // giving 12. An empty text and a number beyond int32_t fail too.
    if (result.ec != std::errc() || result.ptr != end || begin == end)
        throw std::runtime_error("'" + text + "' is not an integer");
    return value;
}

float ParseFloat(const std::string& text)
{
    std::string trimmed = Trim(text);
    const char* begin = trimmed.data();
    const char* end = begin + trimmed.size();
    if (begin != end && *begin == '+')
        ++begin;
    float value = 0;
    auto result = std::from_chars(begin, end, value);
    // from_chars also accepts words such as "inf" and "nan", hence the finite check on top of the
    // ones ParseInt makes.
    if (result.ec != std::errc() || result.ptr != end || begin == end || !std::isfinite(value))
        throw std::runtime_error("'" + text + "' is not a number");
    return value;
}

DateTime ParseDate(const std::string& text)
{
    // get_time sets only the fields its format names, so the others must start at zero.
    std::tm parts {};
    std::istringstream in(Trim(text));
    // Keeps the reading independent of the global locale.
    in.imbue(std::locale::classic());
    in >> std::get_time(&parts, "%Y-%m-%dT%H:%M:%S");
    if (in.fail())
        throw std::runtime_error("'" + text + "' is not a date");
    // The closing "Z" is left unread by the format; timegm is what takes the fields as UTC,
    // matching the gmtime_r in DateToText.
    return std::chrono::system_clock::from_time_t(timegm(&parts));
}

// Numbers are rounded but texts are not: a float or JSON 2.7 gives 3, while the text "2.7" throws
// in ParseInt.
int32_t ToInt(const AppDataValue& value)
{
    return std::visit(
        [](const auto& v) -> int32_t {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>)
                return v ? 1 : 0;
            else if constexpr (std::is_same_v<T, int32_t>)
                return v;
            else if constexpr (std::is_same_v<T, float>)
                return RoundToInt(v);
            else if constexpr (std::is_same_v<T, std::string>)
                return ParseInt(v);
            else if constexpr (std::is_same_v<T, DateTime>)
                throw std::runtime_error("a date is not an integer");
            else {
                if (v.is_boolean())
                    return v.template get<bool>() ? 1 : 0;
                // Whole numbers are read as 64 bits so that the range can be tested before
                // narrowing; this test must come before is_number(), which is true for them as
                // well.
                if (v.is_number_integer()) {
                    auto n = v.template get<int64_t>();
                    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
                        throw std::runtime_error("number out of the integer range");
                    return static_cast<int32_t>(n);
                }
                if (v.is_number())
                    return RoundToInt(v.template get<double>());
                if (v.is_string())
                    return ParseInt(v.template get<std::string>());
                throw std::runtime_error("JSON value is not an integer");
            }
        },
        value);
}

float ToFloat(const AppDataValue& value)
{
    return std::visit(
        [](const auto& v) -> float {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>)
                return v ? 1.0f : 0.0f;
            else if constexpr (std::is_same_v<T, int32_t>)
                return static_cast<float>(v);
            else if constexpr (std::is_same_v<T, float>)
                return v;
            else if constexpr (std::is_same_v<T, std::string>)
                return ParseFloat(v);
            else if constexpr (std::is_same_v<T, DateTime>)
                throw std::runtime_error("a date is not a number");
            else {
                if (v.is_boolean())
                    return v.template get<bool>() ? 1.0f : 0.0f;
                if (v.is_number())
                    return static_cast<float>(v.template get<double>());
                if (v.is_string())
                    return ParseFloat(v.template get<std::string>());
                throw std::runtime_error("JSON value is not a number");
            }
        },
        value);
}

// A stored date is returned as it is, with its full precision. Other kinds must have a text in the
// date format, so an int 5 becomes "5" and throws.
DateTime ToDate(const AppDataValue& value)
{
    if (auto* date = std::get_if<DateTime>(&value))
        return *date;
    return ParseDate(ToText(value));
}

}

}
