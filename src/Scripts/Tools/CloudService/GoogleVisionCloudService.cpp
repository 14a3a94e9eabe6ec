/*
 * Passes recognition on to the OCR member and answers the language calls from lists already at
 * hand. The language tally belongs to an earlier recognition, so that one has to finish before
 * IdentifyTextLanguage is called.
 */
#include "Scripts/Tools/CloudService/GoogleVisionCloudService.h"

#include "Scripts/Tools/CloudService/CloudServiceContentStore.h"
#include "Scripts/Tools/Language/GoogleVisionLanguages.h"
#include "Scripts/Tools/Language/QuilboLanguage.h"

namespace Corvane::Scripts::Tools::CloudService {

Engine::Task<void> GoogleVisionCloudService::IdentifyTextContent(std::string contentToSend)
{
    return visionOcr.SendUserContent(std::move(contentToSend));
}

Engine::Task<void> GoogleVisionCloudService::IdentifyPDFContent(std::string contentToSend, int requestedPage)
{
    return visionOcr.SendPDFContent(std::move(contentToSend), requestedPage);
}

Engine::Task<void> GoogleVisionCloudService::IdentifyTextLanguage(std::string, std::string)
{
    CloudServiceContentStore::SaveLanguages(Language::GoogleVisionLanguages::GetContentLanguages());
    // Nothing is left to wait for, so the caller gets a task that is already complete.
    Engine::TaskCompletionSource<void> done;
    done.SetResult();
    return done.GetTask();
}

std::vector<Language::ISOLanguage> GoogleVisionCloudService::IdentifyAvailableLanguages()
{
    return Language::QuilboLanguage::GetDefaultLanguages();
}

std::shared_ptr<Language::CloudServiceLanguages> GoogleVisionCloudService::GetLanguages()
{
    // Shares ownership, so the list outlives this provider while a caller holds it.
    return comprehendNlp.serviceLanguages;
}

}
