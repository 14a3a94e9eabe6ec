#pragma once
// Amazon's error answers in the two wire formats the stand-ins speak.
//
// REST (Polly): the type in the x-amzn-ErrorType header, {"message": ...} in the body.
// JSON 1.1 (Translate, Comprehend): {"__type": ..., "message": ...} in the body, with any extra members the
// error carries (Translate's UnsupportedLanguagePairException names the two codes).

#include "HttpAnswer.h"

#include <nlohmann/json.hpp>

#include <string>

namespace QuilboServices {

enum class AwsProtocol { Rest, Json11 };

class AwsErrorAnswer {
public:
    static HttpAnswer Make(AwsProtocol protocol, int status, const std::string& type, const std::string& message,
        nlohmann::json extra = nlohmann::json::object());
};

}
