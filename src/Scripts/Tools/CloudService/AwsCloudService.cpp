#include "Scripts/Tools/CloudService/AwsCloudService.h"

#include "Scripts/Tools/CloudService/DirectModeUnavailable.h"

namespace Corvane::Scripts::Tools::CloudService {

Engine::Task<void> AwsCloudService::IdentifyTextContent(std::string)
{
    return DirectModeUnavailable("AwsCloudService.IdentifyTextContent");
}

Engine::Task<void> AwsCloudService::IdentifyTextLanguage(std::string contentToSend, std::string appLanguage)
{
    return comprehendNlp.SendTextToAnalyze(std::move(contentToSend), std::move(appLanguage));
}

std::vector<Language::ISOLanguage> AwsCloudService::IdentifyAvailableLanguages()
{
    return comprehendNlp.serviceLanguages->availableLanguages;
}

std::shared_ptr<Language::CloudServiceLanguages> AwsCloudService::GetLanguages()
{
    return comprehendNlp.serviceLanguages;
}

}
