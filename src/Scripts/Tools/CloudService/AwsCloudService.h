/*
 * Joins one recognition helper and one language helper behind the common provider interface and
 * owns both. The two Identify tasks carry no value: their results land in the content store.
 */
#pragma once
// The Amazon provider: its language lists, and direct recognition through Amazon Textract.

#include "Scripts/Tools/CloudService/CloudNLP/AwsComprehendNLP.h"
#include "Scripts/Tools/CloudService/CloudOCR/ICloudOcr.h"
#include "Scripts/Tools/CloudService/ICloudService.h"

#include <memory>

namespace Corvane::Scripts::Tools::CloudService {

class AwsCloudService final : public ICloudService {
public:
    Engine::Task<void> IdentifyTextContent(std::string contentToSend) override;
    Engine::Task<void> IdentifyTextLanguage(std::string contentToSend, std::string appLanguage) override;
    std::vector<Language::ISOLanguage> IdentifyAvailableLanguages() override;
    std::shared_ptr<Language::CloudServiceLanguages> GetLanguages() override;

    // Also builds the language list inside comprehendNlp, so the language tables must exist before
    // a provider is created.
    AwsCloudService();

    // Calls go straight through this pointer, so it must never be null.
    std::unique_ptr<CloudOCR::ICloudOcr> textractOcr;
    // Held by value and not copyable, which makes the provider neither copyable nor movable.
    CloudNLP::AwsComprehendNLP comprehendNlp;
};

}
