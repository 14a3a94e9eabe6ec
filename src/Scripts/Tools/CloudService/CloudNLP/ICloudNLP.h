#pragma once
// Language identification of the direct mode, over the service's own language list.

#include "Engine/Core/Task.h"
#include "Scripts/Tools/Language/CloudServiceLanguages.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvane::Scripts::Tools::CloudService::CloudNLP {

class ICloudNLP {
public:
    // The service languages are the app's default languages as they are now: make it after the tables are built.
    ICloudNLP();
    virtual ~ICloudNLP() = default;

    virtual Engine::Task<void> SendTextToAnalyze(std::string contentToSend, std::string appLanguage) = 0;
    virtual void SaveLanguageToStore(const std::vector<std::string>& languageDetected) = 0;

    // detectedLanguage when the service languages hold that code (letter case aside), else appLanguage.
    std::string VerifyLanguageDisponibility(const std::string& detectedLanguage, const std::string& appLanguage) const;

    std::shared_ptr<Language::CloudServiceLanguages> serviceLanguages;
};

}
