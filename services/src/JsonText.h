#pragma once
// The one way request JSON is read: a parse that refuses nesting deeper than kMaxDepth arrays and objects.
//
// Deep nesting is refused rather than built, because copying and dumping a value recurse once per level, and a
// small body nested tens of thousands deep would exhaust the stack. The parse itself does not recurse.
//
//   ParsedJson parsed = JsonText::Parse(body);
//   if (parsed.fault != JsonFault::None) return HttpAnswer::Error(400, JsonText::Describe(parsed.fault));

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace QuilboServices {

enum class JsonFault { None, Malformed, TooDeep };

struct ParsedJson {
    nlohmann::ordered_json value;  // discarded unless fault is None
    JsonFault fault = JsonFault::None;
};

class JsonText {
public:
    static constexpr int kMaxDepth = 64;

    static ParsedJson Parse(std::string_view text);

    // A short message for an error answer: what of `what` ("The body", "\"config\"") is wrong.
    static std::string Describe(JsonFault fault, const std::string& what = "The body");
};

}
