#include "Scripts/Tools/CloudService/CloudNLP/AwsComprehendNLP.h"

#include "Scripts/Tools/CloudService/CloudServiceContentStore.h"
#include "Scripts/Tools/CloudService/DirectModeUnavailable.h"

namespace Corvane::Scripts::Tools::CloudService::CloudNLP {

Engine::Task<void> AwsComprehendNLP::SendTextToAnalyze(std::string, std::string)
{
    return DirectModeUnavailable("AwsComprehendNLP.SendTextToAnalyze");
}

void AwsComprehendNLP::SaveLanguageToStore(const std::vector<std::string>& languageDetected)
{
    CloudServiceContentStore::SaveLanguages(languageDetected);
}

void AwsComprehendNLP::SaveDominantLanguageToStore(const std::string& language)
{
    SaveLanguageToStore({ language });
}

}
