/*
 * Gives the language services a shared language list and a check that replaces codes outside it.
 */
#include "Scripts/Tools/CloudService/CloudNLP/ICloudNLP.h"

#include "Scripts/Tools/Language/AWSLanguages.h"

namespace Corvane::Scripts::Tools::CloudService::CloudNLP {

ICloudNLP::ICloudNLP()
    : serviceLanguages(std::make_shared<Language::AWSLanguages>())
{
}

std::string ICloudNLP::VerifyLanguageDisponibility(const std::string& detectedLanguage, const std::string& appLanguage) const
{
    // A missing list counts as not found. The fallback appLanguage is returned as given, without
    // being looked up itself.
    if (serviceLanguages && serviceLanguages->FindLanguageFromAvailablesWithCode(detectedLanguage))
        return detectedLanguage;
    return appLanguage;
}

}
