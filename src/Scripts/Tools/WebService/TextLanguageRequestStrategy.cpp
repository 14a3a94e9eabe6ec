/*
 * Turns a readable language answer into the shared content store's text and language, the
 * occurrence counts and this request's own result, and leaves all of them untouched when the
 * answer cannot be read.
 */
#include "Scripts/Tools/WebService/TextLanguageRequestStrategy.h"

#include "Engine/Core/Debug.h"
#include "Scripts/Tools/CloudService/CloudServiceContentStore.h"
#include "Scripts/Tools/Language/GoogleVisionLanguages.h"

#include <optional>

using Corvane::Scripts::Tools::CloudService::CloudServiceContentStore;
using Corvane::Scripts::Tools::Language::GoogleVisionLanguages;

void TextLanguageRequestStrategy::LogFailure(const std::string& status, const std::string& body) const
{
    Engine::Debug::LogError("Language identification answered {0}: {1}", status, body);
}

bool TextLanguageRequestStrategy::SaveResponseToStore(const nlohmann::ordered_json& contentResponse)
{
    auto answer = ExtractionAnswer::Read(contentResponse);
    if (!answer)
        return false;
    CloudServiceContentStore::humanContent = answer->text;
    CloudServiceContentStore::globalConfidence = 1;
    std::optional<std::string> candidate;
    // Codes with a positive count are all added to the occurrences, but the candidate is
    // overwritten each time, so the last one wins, not the most frequent: en 3, fr 0, de 1 adds en
    // and de and keeps de.
    for (const auto& [code, count] : answer->languageCounts) {
        if (count < 1)
            continue;
        GoogleVisionLanguages::languageOccurences.Add(code, count);
        candidate = code;
    }
    CloudServiceContentStore::languages.clear();
    if (candidate)
        CloudServiceContentStore::languages.push_back(*candidate);
    result = ExtractionResult { answer->text, 1, CloudServiceContentStore::languages };
    return true;
}
