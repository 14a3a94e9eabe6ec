#pragma once
// Language identification with Amazon Comprehend (direct mode).

#include "Scripts/Tools/CloudService/CloudNLP/ICloudNLP.h"
#include "Scripts/Tools/CloudService/Sender/AwsSender.h"

namespace Corvane::Scripts::Tools::CloudService::CloudNLP {

class AwsComprehendNLP final : public ICloudNLP {
public:
    Engine::Task<void> SendTextToAnalyze(std::string contentToSend, std::string appLanguage) override;
    // The store's languages = languageDetected.
    void SaveLanguageToStore(const std::vector<std::string>& languageDetected) override;
    void SaveDominantLanguageToStore(const std::string& language);

    Sender::AwsSender sender;
};

}
