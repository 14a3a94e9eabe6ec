#pragma once
// The addresses of the Devana conversation API: the token endpoint and the message endpoint under its base.

#include <string>

namespace Corvane::Scripts::Tools::CloudService::AI {

class DevanaConfig {
public:
    static constexpr const char* API_NAME = "Devana";
    static constexpr const char* AUTH_ENDPOINT = "v1/chat/conversation/public/message/token";
    // No request uses it.
    static constexpr const char* GET_RESPONSE_ENDPOINT = "v1/chat/conversation/public/messages/";
    static constexpr const char* POST_RESPONSE_ENDPOINT = "v1/chat/conversation/public/message/";

    enum class Method { AUTH = 0, GET = 1, POST = 2 };

    // "devanaApiUrl".
    static std::string API_BASE_URL();
    // The base + the method's endpoint; any other value: "404".
    static std::string GetUrlFor(Method method);
};

}
