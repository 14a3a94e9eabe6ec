/*
 * Builds an error answer whose type goes into a header or into the body, depending on the
 * protocol.
 */
#include "AwsErrorAnswer.h"

namespace QuilboServices {

HttpAnswer AwsErrorAnswer::Make(AwsProtocol protocol, int status, const std::string& type,
    const std::string& message, nlohmann::json extra)
{
    // Anything but an object is dropped for an empty one. The message is set afterwards, so it
    // replaces a "message" member in extra.
    nlohmann::json body = extra.is_object() ? std::move(extra) : nlohmann::json::object();
    body["message"] = message;
    HttpAnswer answer { status, {}, "application/json" };
    if (protocol == AwsProtocol::Rest) {
        answer.headers.emplace_back("x-amzn-ErrorType", type + ":http://internal.amazon.com/coral/com.amazonaws.tts/");
    } else {
        body["__type"] = type;
        answer.contentType = "application/x-amz-json-1.1";
    }
    answer.body = body.dump();
    return answer;
}

}
