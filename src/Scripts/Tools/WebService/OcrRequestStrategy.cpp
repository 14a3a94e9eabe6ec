/*
 * Stores a text recognition answer and derives its languages from the word counts. The counts pass
 * through the shared GoogleVisionLanguages tally, whose language list then goes into both the
 * store and the result kept by this request.
 */
#include "Scripts/Tools/WebService/OcrRequestStrategy.h"

#include "Engine/Core/Debug.h"
#include "Scripts/Tools/CloudService/CloudServiceContentStore.h"
#include "Scripts/Tools/Language/GoogleVisionLanguages.h"

using Corvane::Scripts::Tools::CloudService::CloudServiceContentStore;
using Corvane::Scripts::Tools::Language::GoogleVisionLanguages;

void OcrRequestStrategy::LogFailure(const std::string& status, const std::string&) const
{
    // The body of an image answer may echo the reader's text: only the status is logged.
    Engine::Debug::LogWarning("Text recognition answered {0}: nothing recognised", status);
}

bool OcrRequestStrategy::SaveResponseToStore(const nlohmann::ordered_json& contentResponse)
{
    auto answer = ExtractionAnswer::Read(contentResponse);
    if (!answer)
        return false;
    CloudServiceContentStore::humanContent = answer->text;
    CloudServiceContentStore::globalConfidence = answer->confidence;
    // The tally is static, so without this reset the counts of an earlier answer would mix with
    // these.
    GoogleVisionLanguages::Reset();
    for (const auto& [code, count] : answer->languageCounts)
        GoogleVisionLanguages::languageOccurences.Add(code, count);
    // Has to follow the loop, because the list is drawn from the tally just filled.
    CloudServiceContentStore::languages = GoogleVisionLanguages::GetContentLanguages();
    // This copy stays with the request, so WriteToStore can restore it after another answer has
    // overwritten the store.
    result = ExtractionResult { answer->text, answer->confidence, CloudServiceContentStore::languages };
    return true;
}
