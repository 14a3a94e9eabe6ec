/*
 * Turns a stored index into a ready Agent along one of two paths, chosen by a single setting. The
 * Devana path answers from a table without suspending, while the Mistral path waits for two files,
 * one after the other. Each path checks its own configuration before it builds an agent or asks
 * for a file, and a refusal is thrown to whoever awaits the task.
 */
#include "Scripts/Tools/CloudService/AI/AgentFactory.h"

#include "Scripts/Tools/CloudService/AI/AiServiceConfig.h"
#include "Scripts/Tools/CloudService/AI/AiServiceNotConfigured.h"
#include "Scripts/Tools/CloudService/AI/DevanaAgentDictionnary.h"
#include "Scripts/Tools/CloudService/AI/DevanaConfig.h"
#include "Scripts/Tools/CloudService/AI/DevanaRequestBody.h"
#include "Scripts/Tools/CloudService/AI/MistralFileDownloader.h"
#include "Scripts/Tools/CloudService/AI/MistralRequestBody.h"
#include "Scripts/Tools/Storage/SettingsAccess.h"

#include <stdexcept>

namespace Corvane::Scripts::Tools::CloudService::AI {

Engine::Task<Agent> AgentFactory::GetAgentFromIndex(int agentIndex)
{
    const auto type = AgentTypeFromIndex(agentIndex);
    if (!type)
        throw std::runtime_error("no AI agent has the index " + std::to_string(agentIndex));

    if (!Storage::SettingsAccess::TryGetBool("AiUsingMistral")) {
        const std::string name = AgentTypeName(*type);
        const auto& agents = DevanaAgentDictionnary::agents();
        auto entry = agents.find(name);
        if (entry == agents.end())
            throw std::runtime_error("no Devana agent is named " + name);
        if (!AiServiceConfig::IsUsableAddress(DevanaConfig::API_BASE_URL()) || entry->second.ApiKey.empty())
            throw AiServiceNotConfigured("the Devana API is not set up (an https \"devanaApiUrl\" and the secret \""
                + AiServiceConfig::DevanaKeyName(*type) + "\")");
        co_return Agent(*type, entry->second.ApiKey, std::make_shared<DevanaRequestBody>(), DevanaConfig::API_NAME);
    }

    if (!MistralFileDownloader::IsConfigured())
        throw AiServiceNotConfigured("the AI file server is not set up (an https \"aiFileServerUrl\" and the secrets "
                                     "\"aiFileServerUser\" and \"aiFileServerPassword\")");
    // Asked for with Undefined because the same key file serves every agent; the body file below
    // depends on the agent, so index 2 asks for that of Cog02.
    auto keyFile = MistralFileDownloader::RequestFileFromServer(MistralConfig::Method::AUTH, AgentType::Undefined);
    std::string key = co_await keyFile;
    auto bodyFile = MistralFileDownloader::RequestFileFromServer(MistralConfig::Method::GET, *type);
    const std::string bodyText = co_await bodyFile;
    // Parsed before the Agent is built, so a body file that cannot be read throws here and no
    // half-made agent comes out.
    auto body = std::make_shared<MistralRequestBody>(MistralRequestBody::FromJsonText(bodyText));
    co_return Agent(*type, std::move(key), std::move(body), MistralConfig::API_NAME);
}

}
