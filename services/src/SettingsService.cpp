/*
 * Turns the settings protocol's requests into calls on the store and the results into JSON
 * answers. Put checks the outer object first, then parses the text inside "config" as a second
 * JSON document and merges it. Wrong input is answered 400 before the store is touched; a store
 * that returns nothing is answered 500.
 */
#include "SettingsService.h"

#include "JsonText.h"
#include "SettingsStore.h"

#include <nlohmann/json.hpp>

namespace QuilboServices {

SettingsService::SettingsService(SettingsStore& settingsStore)
    : store(settingsStore)
{
}

HttpAnswer SettingsService::Get(const std::string& deviceId)
{
    if (deviceId.empty())
        return HttpAnswer::Error(400, "The device identifier is empty");
    auto stored = store.Load(deviceId);
    if (!stored)
        return HttpAnswer::Error(500, "The settings could not be read");
    // The inner braces form a name and value pair, so the library builds an object and not an
    // array.
    nlohmann::ordered_json answer = { { "config", *stored } };
    return HttpAnswer::Json(answer.dump());
}

HttpAnswer SettingsService::Put(const std::string& body)
{
    ParsedJson parsed = JsonText::Parse(body);
    if (parsed.fault != JsonFault::None)
        return HttpAnswer::Error(400, JsonText::Describe(parsed.fault));
    const nlohmann::ordered_json& request = parsed.value;
    if (!request.is_object())
        return HttpAnswer::Error(400, "The body is not a JSON object");
    auto deviceId = request.find("deviceId");
    // The type is tested before get_ref, which throws on a value that is not a string.
    if (deviceId == request.end() || !deviceId->is_string() || deviceId->get_ref<const std::string&>().empty())
        return HttpAnswer::Error(400, "\"deviceId\" must be a non-empty string");
    // May be left out; when present only its type is checked.
    auto product = request.find("mobile-app");
    if (product != request.end() && !product->is_string())
        return HttpAnswer::Error(400, "\"mobile-app\" must be a string");
    auto config = request.find("config");
    if (config == request.end() || !config->is_string())
        return HttpAnswer::Error(400, "\"config\" must be a string holding a JSON object");
    ParsedJson members = JsonText::Parse(config->get_ref<const std::string&>());
    if (members.fault == JsonFault::TooDeep)
        return HttpAnswer::Error(400, JsonText::Describe(members.fault, "\"config\""));
    if (!members.value.is_object())
        return HttpAnswer::Error(400, "\"config\" must be a string holding a JSON object");

    // The answer holds the whole merged object: {"a":1,"b":2} stored and {"b":3} put gives
    // {"a":1,"b":3}.
    auto merged = store.Merge(deviceId->get<std::string>(), members.value);
    if (!merged)
        return HttpAnswer::Error(500, "The settings could not be stored");
    nlohmann::ordered_json answer = { { "config", *merged } };
    return HttpAnswer::Json(answer.dump());
}

}
