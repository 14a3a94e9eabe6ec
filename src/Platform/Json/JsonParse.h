#pragma once
// JSON is nlohmann::ordered_json throughout (member order is kept). These read outside text without throwing.

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace Platform {

class JsonParse {
public:
    // Nothing when the text is not JSON.
    static std::optional<nlohmann::ordered_json> TryParse(std::string_view text)
    {
        auto value = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, false);
        if (value.is_discarded())
            return std::nullopt;
        return value;
    }

    // Nothing unless the text is a JSON object.
    static std::optional<nlohmann::ordered_json> TryParseObject(std::string_view text)
    {
        auto value = TryParse(text);
        if (!value || !value->is_object())
            return std::nullopt;
        return value;
    }
};

}
