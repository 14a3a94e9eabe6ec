/*
 * Forwards each provider call to one of two helpers: recognition goes to the Textract object, and
 * everything about languages goes to the Comprehend object, whose list answers both language
 * queries.
 */
#include "Scripts/Tools/CloudService/AwsCloudService.h"

#include "Scripts/Tools/CloudService/CloudOCR/AwsTextractOCR.h"

namespace Corvane::Scripts::Tools::CloudService {

AwsCloudService::AwsCloudService()
    : textractOcr(std::make_unique<CloudOCR::AwsTextractOCR>())
{
}

Engine::Task<void> AwsCloudService::IdentifyTextContent(std::string contentToSend)
{
    return textractOcr->SendUserContent(std::move(contentToSend));
}

Engine::Task<void> AwsCloudService::IdentifyTextLanguage(std::string contentToSend, std::string appLanguage)
{
    return comprehendNlp.SendTextToAnalyze(std::move(contentToSend), std::move(appLanguage));
}

std::vector<Language::ISOLanguage> AwsCloudService::IdentifyAvailableLanguages()
{
    // The caller gets its own list, whereas GetLanguages shares the object that the language check
    // reads.
    return comprehendNlp.serviceLanguages->availableLanguages;
}

std::shared_ptr<Language::CloudServiceLanguages> AwsCloudService::GetLanguages()
{
    return comprehendNlp.serviceLanguages;
}

}
