#pragma once
// What a handler answers: a status, a body and its type. Errors are a short JSON object {"error": "..."}.

#include <string>
#include <utility>
#include <vector>

namespace QuilboServices {

struct HttpAnswer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers; // beside the type

    static HttpAnswer Json(std::string jsonText);
    static HttpAnswer Error(int status, const std::string& message);
};

}
