#include "Scripts/Tools/WebService/OcrRequestStrategy.h"

#include "Engine/Core/Debug.h"
#include "Platform/Json/JsonParse.h"
#include "Scripts/Tools/CloudService/CloudServiceContentStore.h"
#include "Scripts/Tools/Language/GoogleVisionLanguages.h"
#include "Scripts/Tools/Service/WebRequestLauncherManager.h"
#include "Scripts/Tools/WebService/ExtractionAnswer.h"

using Corvane::Scripts::Tools::CloudService::CloudServiceContentStore;
using Corvane::Scripts::Tools::Language::GoogleVisionLanguages;
using Corvane::Scripts::Tools::Service::WebRequestLauncherManager;

Engine::Routine OcrRequestStrategy::PutDataRequest(std::string url, std::string body)
{
    auto self = shared_from_this();
    ReadyToLaunchOnExit ready;
    ExtractionAnswer::RaiseOnExit finish { ocrFinished };
    if (!WebRequestLauncherManager::instance) {
        Engine::Debug::LogError("Text recognition request not sent: no request launcher");
        co_return;
    }
    co_await WebRequestLauncherManager::instance->LaunchResquest(std::move(url), std::move(body), "PUT");
    const auto response = WebRequestLauncherManager::webRequestHandler.response;
    HandleResponse(response.webResponseCodeStatus, response.webResponse);
}

void OcrRequestStrategy::HandleResponse(const std::string& status, const std::string& body)
{
    if (status != "200") {
        Engine::Debug::LogWarning("Text recognition answered {0}: nothing recognised", status.empty() ? std::string("0") : status);
        return;
    }
    auto content = Platform::JsonParse::TryParseObject(body);
    if (!content || !SaveResponseToStore(*content))
        Engine::Debug::LogError("Text recognition answer unreadable: nothing recognised");
}

bool OcrRequestStrategy::SaveResponseToStore(const nlohmann::ordered_json& contentResponse)
{
    auto answer = ExtractionAnswer::Read(contentResponse);
    if (!answer)
        return false;
    CloudServiceContentStore::humanContent = answer->text;
    CloudServiceContentStore::globalConfidence = answer->confidence;
    GoogleVisionLanguages::Reset();
    for (const auto& [code, count] : answer->languageCounts)
        ExtractionAnswer::AddToTally(code, count);
    CloudServiceContentStore::languages = GoogleVisionLanguages::GetContentLanguages();
    result = ExtractionResult { answer->text, answer->confidence, CloudServiceContentStore::languages };
    return true;
}

Engine::Routine OcrRequestStrategy::GetDataRequest(std::string)
{
    return NotImplemented("OcrRequestStrategy.GetDataRequest");
}

Engine::Routine OcrRequestStrategy::PostDataRequest(std::string, std::string)
{
    return NotImplemented("OcrRequestStrategy.PostDataRequest");
}

Engine::Routine OcrRequestStrategy::DeleteDataRequest(std::string)
{
    return NotImplemented("OcrRequestStrategy.DeleteDataRequest");
}
