#pragma once
// The Google provider: its language lists, and direct recognition of an image or a PDF page through Cloud Vision.

#include "Scripts/Tools/CloudService/CloudNLP/AwsComprehendNLP.h"
#include "Scripts/Tools/CloudService/CloudOCR/GoogleVisionOCR.h"
#include "Scripts/Tools/CloudService/ICloudService.h"

namespace Corvane::Scripts::Tools::CloudService {

class GoogleVisionCloudService final : public ICloudService {
public:
    Engine::Task<void> IdentifyTextContent(std::string contentToSend) override;
    Engine::Task<void> IdentifyPDFContent(std::string contentToSend, int requestedPage);
    // Ignores its arguments: the store's languages become the word-language tally of the last recognition.
    Engine::Task<void> IdentifyTextLanguage(std::string contentToSend, std::string appLanguage) override;
    std::vector<Language::ISOLanguage> IdentifyAvailableLanguages() override;
    std::shared_ptr<Language::CloudServiceLanguages> GetLanguages() override;

    CloudOCR::GoogleVisionOCR visionOcr;
    CloudNLP::AwsComprehendNLP comprehendNlp;
};

}
