#pragma once
// JSON is nlohmann::ordered_json throughout (member order is kept). These read outside text without throwing.
//
// Outside text is refused when it nests arrays and objects deeper than kMaxDepth: copying or comparing such a
// value recurses once per level, and a few ten thousand levels overflow the stack. A refusal is logged in one
// line naming `what`; text that is not JSON is not logged (callers say what it meant to them). Objects are built
// in time linear in their members (a member named twice keeps its first place and takes the last value, as
// ordered_json does when it parses).
//
//   auto answer = Platform::JsonParse::TryParseObject(body, "extraction answer");
//   if (!answer) ... // not a JSON object, or nested too deep

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string_view>

namespace Platform {

class JsonParse {
public:
    static constexpr std::size_t kMaxDepth = 64;

    // Nothing when the text is not JSON or nests deeper than kMaxDepth.
    static std::optional<nlohmann::ordered_json> TryParse(std::string_view text, std::string_view what = "JSON text");

    // Nothing unless the text is a JSON object (and TryParse accepts it).
    static std::optional<nlohmann::ordered_json> TryParseObject(std::string_view text, std::string_view what = "JSON text");
};

}
