#pragma once
// A recognition provider. The pages' roads use it only for its language lists; recognition itself goes through
// the extraction service. The direct entry points are for the direct mode, which no page starts.

#include "Engine/Core/Task.h"
#include "Scripts/Tools/Language/CloudServiceLanguages.h"
#include "Scripts/Tools/Language/ISOLanguage.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvane::Scripts::Tools::CloudService {

class ICloudService {
public:
    virtual ~ICloudService() = default;

    virtual Engine::Task<void> IdentifyTextContent(std::string contentToSend) = 0;
    virtual Engine::Task<void> IdentifyTextLanguage(std::string contentToSend, std::string appLanguage) = 0;
    // The languages the provider offers.
    virtual std::vector<Language::ISOLanguage> IdentifyAvailableLanguages() = 0;
    virtual std::shared_ptr<Language::CloudServiceLanguages> GetLanguages() = 0;
};

}
