#pragma once
// The addresses of the Mistral road: the maker's AI file server (its key file and one body file per agent) and
// the chat-completions endpoint of the Mistral API.
//
//   MistralConfig::GetUrlFor(MistralConfig::Method::GET, AgentType::Cog02);   // <file server>/COG02.json

#include "Scripts/Tools/CloudService/AI/AgentType.h"

#include <string>

namespace Corvane::Scripts::Tools::CloudService::AI {

class MistralConfig {
public:
    static constexpr const char* API_NAME = "Mistral";
    static constexpr const char* CHAT_COMPLETIONS_PATH = "/v1/chat/completions";

    enum class Method { AUTH = 0, GET = 1, POST = 2 };

    // The file server's base address ("aiFileServerUrl").
    static std::string CORVANE_BASE_URL();
    // "mistralApiUrl" + "/v1/chat/completions".
    static std::string API_BASE_URL();
    // AUTH: <file server>/key.json; GET: <file server>/<AGENT>.json; POST: the chat-completions address; any
    // other value: "404".
    static std::string GetUrlFor(Method method, AgentType agentType);
};

}
