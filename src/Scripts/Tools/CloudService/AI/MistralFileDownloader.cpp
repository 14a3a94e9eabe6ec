/*
 * Fetches one small text file per call through a client kept for the whole process. The client is
 * tied to the platform's HTTP object and is rebuilt when that object changes or after a reset.
 * Each download checks the settings, lends the credentials to the client while the request is
 * created, then waits for the outcome. Callers receive text in either case, so failure must be
 * recognised by its being empty.
 */
#include "Scripts/Tools/CloudService/AI/MistralFileDownloader.h"

#include "Engine/Core/Debug.h"
#include "Platform/Base64/Base64.h"
#include "Platform/Http/HttpClient.h"
#include "Platform/Services/PlatformServices.h"
#include "Scripts/Tools/CloudService/AI/AiRequest.h"
#include "Scripts/Tools/CloudService/AI/AiServiceConfig.h"

#include <memory>

namespace Corvane::Scripts::Tools::CloudService::AI {

namespace {

// An error answer is logged by its start only: enough to tell what the server said.
constexpr size_t kLoggedAnswer = 200;

// The client is built over *http, so the shared pointer is held beside it to keep that object
// alive.
struct SharedClient {
    std::shared_ptr<Platform::IHttp> http;
    std::unique_ptr<Platform::HttpClient> client;
};

SharedClient& Shared()
{
    static SharedClient shared;
    return shared;
}

}

void MistralFileDownloader::Reset() { Shared() = {}; }

Platform::HttpClient& MistralFileDownloader::Client()
{
    SharedClient& shared = Shared();
    auto http = Platform::PlatformServices::SharedHttp();
    if (!shared.client || shared.http != http) {
        // The old client is replaced before the old HTTP object is released, so it does not
        // outlive what it was built over.
        shared.client = std::make_unique<Platform::HttpClient>(*http);
        shared.http = std::move(http);
    }
    return *shared.client;
}

bool MistralFileDownloader::IsConfigured()
{
    // Checks what a download needs without starting one.
    return AiServiceConfig::IsUsableAddress(MistralConfig::CORVANE_BASE_URL()) && AiServiceConfig::Secret("aiFileServerUser")
        && AiServiceConfig::Secret("aiFileServerPassword");
}

Engine::Task<std::string> MistralFileDownloader::RequestFileFromServer(MistralConfig::Method mode, AgentType agentType)
{
    const std::string url = MistralConfig::GetUrlFor(mode, agentType);
    const auto user = AiServiceConfig::Secret("aiFileServerUser");
    const auto password = AiServiceConfig::Secret("aiFileServerPassword");
    if (!AiServiceConfig::IsUsableAddress(url) || !user || !password) {
        Engine::Debug::LogError("Exception : the AI file server is not set up (an https \"aiFileServerUrl\" and the secrets "
                                "\"aiFileServerUser\" and \"aiFileServerPassword\")");
        co_return std::string();
    }
    Platform::HttpClient& client = Client();
    // There is no suspension between the two clears, so no other routine on this thread can run
    // while the shared client carries the credentials.
    client.ClearDefaultHeaders();
    // Basic credentials are the Base64 form of user:password; for example "u" and "p" give "u:p",
    // sent as "Basic dTpw".
    client.AddDefaultHeader("Authorization", "Basic " + Platform::Base64::Encode(*user + ":" + *password));
    AiRequest request(client, Platform::HttpRequest::Get(url));
    client.ClearDefaultHeaders();
    Engine::WaitUntil answered([&request] { return request.IsDone(); });
    co_await answered;

    const Platform::HttpResponse& response = request.Response();
    if (response.Succeeded())
        co_return response.body;
    // A protocol error has an answer from the server worth quoting; other outcomes are described
    // by the failure text.
    if (response.outcome == Platform::HttpOutcome::ProtocolError)
        Engine::Debug::LogError("Erreur : {0} ({1})", response.body.substr(0, kLoggedAnswer), url);
    else
        Engine::Debug::LogError("Exception : {0} ({1})", request.FailureText(), url);
    // A successful download of an empty file looks the same to the caller, and only the log tells
    // them apart.
    co_return std::string();
}

}
