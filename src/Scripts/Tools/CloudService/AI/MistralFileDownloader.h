#pragma once
// Downloads the key file and the agent body files from the maker's AI file server, with HTTP basic credentials
// (the secrets "aiFileServerUser" and "aiFileServerPassword") set as the default header of one shared client.
// Downloads run one after another. A failed download gives the empty text and logs why ("Erreur : " with the
// start of the answer, or "Exception : " with the failure); the credentials and the files' contents never reach
// the log.
//
//   auto key = MistralFileDownloader::RequestFileFromServer(MistralConfig::Method::AUTH, AgentType::Undefined);
//   std::string text = co_await key;

#include "Engine/Core/StaticStores.h"
#include "Engine/Core/Task.h"
#include "Scripts/Tools/CloudService/AI/AgentType.h"
#include "Scripts/Tools/CloudService/AI/MistralConfig.h"

#include <string>

namespace Platform {
class HttpClient;
}

namespace Corvane::Scripts::Tools::CloudService::AI {

class MistralFileDownloader {
public:
    static Engine::Task<std::string> RequestFileFromServer(MistralConfig::Method mode, AgentType agentType);
    // The file server's address is usable and its credentials are set.
    static bool IsConfigured();

private:
    // The shared client, over the platform's HTTP in use.
    static Platform::HttpClient& Client();
    static void Reset();
    static inline const bool s_resetRegistered = Engine::StaticStores::Register(&Reset);
};

}
