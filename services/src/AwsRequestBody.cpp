/*
 * Parses a request body and turns both broken JSON and JSON of the wrong kind into a ready answer.
 */
#include "AwsRequestBody.h"

#include "JsonText.h"

namespace QuilboServices {

std::optional<nlohmann::ordered_json> AwsRequestBody::Read(const std::string& text, AwsProtocol protocol,
    HttpAnswer& refusal)
{
    ParsedJson parsed = JsonText::Parse(text);
    // A body such as [1] parses without a fault but is still refused, with its own message. The
    // refusal is written on this path alone, so callers read it when nothing is returned.
    if (parsed.fault != JsonFault::None || !parsed.value.is_object()) {
        refusal = AwsErrorAnswer::Make(protocol, 400, "SerializationException",
            parsed.fault != JsonFault::None ? JsonText::Describe(parsed.fault) : "The body is not a JSON object");
        return std::nullopt;
    }
    return std::move(parsed.value);
}

std::optional<std::string> AwsRequestBody::Text(const nlohmann::ordered_json& body, const char* name)
{
    auto found = body.find(name);
    if (found == body.end() || !found->is_string())
        return std::nullopt;
    return found->get<std::string>();
}

HttpAnswer AwsRequestBody::Invalid(AwsProtocol protocol, const std::string& message)
{
    return AwsErrorAnswer::Make(protocol, 400, "ValidationException", message);
}

}
