#pragma once
// The JSON body of a request to an Amazon stand-in: an object, or the refusal Amazon answers for anything else.
//
//   HttpAnswer refusal;
//   auto body = AwsRequestBody::Read(text, AwsProtocol::Json11, refusal);
//   if (!body) return refusal;
//   std::optional<std::string> source = AwsRequestBody::Text(*body, "SourceLanguageCode");

#include "AwsErrorAnswer.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace QuilboServices {

class AwsRequestBody {
public:
    static std::optional<nlohmann::ordered_json> Read(const std::string& text, AwsProtocol protocol, HttpAnswer& refusal);
    // The member when it is a string, nothing when it is absent or of another type.
    static std::optional<std::string> Text(const nlohmann::ordered_json& body, const char* name);
    // 400 ValidationException in the protocol's shape.
    static HttpAnswer Invalid(AwsProtocol protocol, const std::string& message);
};

}
