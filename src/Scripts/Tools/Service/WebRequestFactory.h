#pragma once
// Builds the engine web request of one method:
//   "GET"    GET of url, no body            "PUT"     PUT of url, the payload text in UTF-8
//   "POST"   form POST, the payload text as the form data
//   "DELETE" DELETE of url, no body         anything else (method texts are exact): none
// Every request has connect and total time-outs; a time-out ends it as a failed request with status "0".
// Only https addresses are sent (the platform HTTP verifies certificates and follows redirects only to https);
// plain http is let through to the loopback host alone (127.0.0.1, localhost, [::1]), for local services and tests.

#include "Platform/Http/HttpRequest.h"

#include <chrono>
#include <optional>
#include <string>

namespace Corvane::Scripts::Tools::Service {

class WebRequestFactory {
public:
    static std::optional<Platform::HttpRequest> CreateWebRequest(const std::string& url, const std::string& payload, const std::string& method);

    static bool IsAllowedAddress(const std::string& url);

    // Tests shorten them; the app keeps the defaults.
    static inline std::chrono::milliseconds connectTimeout { 15000 };
    static inline std::chrono::milliseconds totalTimeout { 60000 };
};

}
