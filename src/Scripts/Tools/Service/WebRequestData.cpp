/*
 * Holds a queued request's path and JSON payload and merges later payloads into it. Added values
 * replace queued ones of the same name, except "config", whose members are merged one by one.
 */
#include "Scripts/Tools/Service/WebRequestData.h"

#include "Engine/Core/Debug.h"
#include "Platform/Json/JsonParse.h"

namespace Corvane::Scripts::Tools::Service {

namespace {

constexpr const char* kConfig = "config";

// Invalid UTF-8 is replaced in the output, where the library's default would throw.
std::string JsonText(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

// "config" travels as JSON text; an object in its place is taken as is.
std::optional<Json> AsObject(const Json& value)
{
    if (value.is_object())
        return value;
    if (value.is_string())
        return Platform::JsonParse::TryParseObject(value.get<std::string>());
    return std::nullopt;
}

}

WebRequestData::WebRequestData(std::string urlPath, Json payload)
    : urlPath(std::move(urlPath))
    , payload(payload.is_object() ? std::move(payload) : Json::object())
{
}

std::string WebRequestData::GetStringPayload() const { return JsonText(payload); }

void WebRequestData::AddPayload(const Json& payloadToAdd)
{
    if (!payloadToAdd.is_object())
        return;
    for (auto& [name, value] : payloadToAdd.items()) {
        if (!payload.contains(name)) {
            payload[name] = value;
            continue;
        }
        if (name == kConfig) {
            auto queued = AsObject(payload[name]);
            auto added = AsObject(value);
            if (queued && added) {
                // Queued {"a":1,"b":2} with added {"b":3} becomes {"a":1,"b":3}: the newer member
                // wins and the others stay.
                for (auto& [key, member] : added->items())
                    (*queued)[key] = member;
                payload[name] = std::move(*queued);
                continue;
            }
            // Unreadable settings must not wipe the readable ones waiting to leave.
            if (queued) {
                Engine::Debug::LogWarning("Request merge: an unreadable \"config\" was dropped; the queued one is kept");
                continue;
            }
        }
        // Also reached for a "config" whose queued value is unreadable; the added value then
        // replaces it, readable or not.
        payload[name] = value;
    }
    // Covers both a merged "config" and one that arrived as an object, so after a merge it leaves
    // as text.
    if (payload.contains(kConfig) && payload[kConfig].is_object())
        payload[kConfig] = JsonText(payload[kConfig]);
}

}
