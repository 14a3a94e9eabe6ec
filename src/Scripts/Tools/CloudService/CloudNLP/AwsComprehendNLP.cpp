/*
 * Shortens the text, has a worker ask for its language, then checks the answer against the service
 * languages and stores a single code. The object may be destroyed while the request runs, so the
 * coroutine works on what it was handed and reaches the object only through a weak pointer.
 */
#include "Scripts/Tools/CloudService/CloudNLP/AwsComprehendNLP.h"

#include "Scripts/Tools/CloudService/CloudServiceContentStore.h"
#include "Scripts/Tools/CloudService/Sender/TextPieces.h"

namespace Corvane::Scripts::Tools::CloudService::CloudNLP {

Engine::Task<void> AwsComprehendNLP::SendTextToAnalyze(std::string contentToSend, std::string appLanguage)
{
    return Analyze(sender, m_self, Sender::TextPieces::Head(contentToSend, kAnalyzedCharacters), std::move(appLanguage));
}

// Static with by-value parameters: the coroutine keeps its own copies across the suspension and
// has no hidden use of this.
Engine::Task<void> AwsComprehendNLP::Analyze(std::shared_ptr<Sender::AwsSender> sender, std::weak_ptr<AwsComprehendNLP*> self,
    std::string text, std::string appLanguage)
{
    auto request = Engine::RunOnWorker([sender, text = std::move(text)] { return sender->SendToComprehend(text); });
    const std::string detected = co_await request;
    // Locked only after the wait, because a check made earlier would say nothing about the object
    // now.
    auto owner = self.lock();
    if (!owner)
        co_return;
    AwsComprehendNLP& nlp = **owner;
    nlp.SaveDominantLanguageToStore(nlp.VerifyLanguageDisponibility(detected, appLanguage));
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
