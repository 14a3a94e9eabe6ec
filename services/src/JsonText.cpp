#include "JsonText.h"

namespace QuilboServices {

ParsedJson JsonText::Parse(std::string_view text)
{
    using Json = nlohmann::ordered_json;
    ParsedJson parsed;
    bool tooDeep = false;
    // The callback's depth counts the arrays and objects around the one that starts. Returning false drops the
    // value; the parser still walks the rest of the text, without building it.
    auto guard = [&tooDeep](int depth, Json::parse_event_t event, Json&) {
        bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        if (opens && depth >= kMaxDepth)
            tooDeep = true;
        return !tooDeep;
    };
    parsed.value = Json::parse(text, guard, false);
    if (tooDeep) {
        parsed.value = Json(Json::value_t::discarded);
        parsed.fault = JsonFault::TooDeep;
    } else if (parsed.value.is_discarded()) {
        parsed.fault = JsonFault::Malformed;
    }
    return parsed;
}

std::string JsonText::Describe(JsonFault fault, const std::string& what)
{
    switch (fault) {
    case JsonFault::None:
        break;
    case JsonFault::Malformed:
        return what + " is not JSON";
    case JsonFault::TooDeep:
        return what + " is nested deeper than " + std::to_string(kMaxDepth) + " levels";
    }
    return {};
}

}
