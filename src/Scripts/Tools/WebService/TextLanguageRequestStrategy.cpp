#include "Scripts/Tools/WebService/TextLanguageRequestStrategy.h"

#include "Engine/Core/Debug.h"
#include "Platform/Json/JsonParse.h"
#include "Scripts/Tools/CloudService/CloudServiceContentStore.h"
#include "Scripts/Tools/Service/WebRequestLauncherManager.h"
#include "Scripts/Tools/WebService/ExtractionAnswer.h"

#include <optional>

using Corvane::Scripts::Tools::CloudService::CloudServiceContentStore;
using Corvane::Scripts::Tools::Service::WebRequestLauncherManager;

Engine::Routine TextLanguageRequestStrategy::PutDataRequest(std::string url, std::string body)
{
    auto self = shared_from_this();
    ReadyToLaunchOnExit ready;
    ExtractionAnswer::RaiseOnExit finish { processFinished };
    if (!WebRequestLauncherManager::instance) {
        Engine::Debug::LogError("Language identification request not sent: no request launcher");
        co_return;
    }
    co_await WebRequestLauncherManager::instance->LaunchResquest(std::move(url), std::move(body), "PUT");
    const auto response = WebRequestLauncherManager::webRequestHandler.response;
    HandleResponse(response.webResponseCodeStatus, response.webResponse);
}

void TextLanguageRequestStrategy::HandleResponse(const std::string& status, const std::string& body)
{
    if (status != "200") {
        Engine::Debug::LogError("Language identification answered {0}: {1}", status.empty() ? std::string("0") : status, body);
        return;
    }
    auto content = Platform::JsonParse::TryParseObject(body);
    if (!content || !SaveResponseToStore(*content))
        Engine::Debug::LogError("Language identification answer unreadable: {0}", body);
}

bool TextLanguageRequestStrategy::SaveResponseToStore(const nlohmann::ordered_json& contentResponse)
{
    auto answer = ExtractionAnswer::Read(contentResponse);
    if (!answer)
        return false;
    CloudServiceContentStore::humanContent = answer->text;
    CloudServiceContentStore::globalConfidence = 1;
    std::optional<std::string> candidate;
    for (const auto& [code, count] : answer->languageCounts) {
        if (count < 1)
            continue;
        ExtractionAnswer::AddToTally(code, count);
        candidate = code;
    }
    CloudServiceContentStore::languages.clear();
    if (candidate)
        CloudServiceContentStore::languages.push_back(*candidate);
    result = ExtractionResult { answer->text, 1, CloudServiceContentStore::languages };
    return true;
}

Engine::Routine TextLanguageRequestStrategy::GetDataRequest(std::string)
{
    return NotImplemented("TextLanguageRequestStrategy.GetDataRequest");
}

Engine::Routine TextLanguageRequestStrategy::PostDataRequest(std::string, std::string)
{
    return NotImplemented("TextLanguageRequestStrategy.PostDataRequest");
}

Engine::Routine TextLanguageRequestStrategy::DeleteDataRequest(std::string)
{
    return NotImplemented("TextLanguageRequestStrategy.DeleteDataRequest");
}
