#pragma once
// Tolerant readers for the Amazon answers' JSON: a missing member or one of another type reads as absent, never
// throws. Internal to the Amazon clients' .cpp files; the public headers stay free of JSON.

#include "Platform/Json/JsonParse.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Platform::Aws::AwsJsonFields {

using Json = nlohmann::ordered_json;

inline std::optional<Json> ParseObject(const std::string& text) { return JsonParse::TryParseObject(text, "Amazon answer"); }

// Invalid UTF-8 in outside text becomes U+FFFD instead of making the request impossible to write.
inline std::string Dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

inline const Json* Member(const Json& object, const char* name)
{
    if (!object.is_object())
        return nullptr;
    auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

inline std::optional<std::string> OptionalText(const Json& object, const char* name)
{
    const Json* member = Member(object, name);
    if (!member || !member->is_string())
        return std::nullopt;
    return member->get<std::string>();
}

inline std::string Text(const Json& object, const char* name) { return OptionalText(object, name).value_or(""); }

inline double Number(const Json& object, const char* name, double fallback = 0)
{
    const Json* member = Member(object, name);
    return member && member->is_number() ? member->get<double>() : fallback;
}

inline std::vector<std::string> Texts(const Json& object, const char* name)
{
    std::vector<std::string> out;
    const Json* member = Member(object, name);
    if (member && member->is_array()) {
        for (const auto& item : *member) {
            if (item.is_string())
                out.push_back(item.get<std::string>());
        }
    }
    return out;
}

inline const Json* Array(const Json& object, const char* name)
{
    const Json* member = Member(object, name);
    return member && member->is_array() ? member : nullptr;
}

}
