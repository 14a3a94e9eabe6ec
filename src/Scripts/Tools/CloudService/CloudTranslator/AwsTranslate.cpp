/*
 * Runs a translation on a worker thread and stores its result once the awaiting coroutine resumes.
 * The language codes are copied out of the store before the worker starts, so a later change there
 * does not affect a running request.
 */
#include "Scripts/Tools/CloudService/CloudTranslator/AwsTranslate.h"

#include "Scripts/Tools/CloudService/CloudServiceContentStore.h"

namespace Corvane::Scripts::Tools::CloudService::CloudTranslator {

namespace {

// Takes everything by value: the coroutine may resume after the translator is destroyed, so it
// must not refer to its members.
Engine::Task<void> Translate(std::shared_ptr<Sender::AwsSender> sender, std::weak_ptr<const bool> alive,
    std::string source, std::string target, std::string text)
{
    auto request = Engine::RunOnWorker([sender, source = std::move(source), target = std::move(target), text = std::move(text)] {
        return sender->SendToTranslate(source, target, text);
    });
    std::string translated = co_await request;
    if (alive.expired())
        co_return;
    CloudServiceContentStore::SaveTranslatedHumanContent(translated);
}

}

Engine::Task<void> AwsTranslate::StartTranslation(std::string textToTranslate)
{
    std::string source = CloudServiceContentStore::sourceLanguage;
    if (source == "N/A")
        source = "en";
    return Translate(sender, m_alive, std::move(source), CloudServiceContentStore::targetLanguage, std::move(textToTranslate));
}

}
