/*
 * Builds the JSON answers handlers return: Json passes its text on unparsed, while Error lets the
 * library escape the message.
 */
#include "HttpAnswer.h"

#include <nlohmann/json.hpp>

namespace QuilboServices {

HttpAnswer HttpAnswer::Json(std::string jsonText)
{
    return HttpAnswer { 200, std::move(jsonText), "application/json" };
}

HttpAnswer HttpAnswer::Error(int status, const std::string& message)
{
    nlohmann::json body = { { "error", message } };
    return HttpAnswer { status, body.dump(), "application/json" };
}

}
