#include "Scripts/Managers/ClipboardManager.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Time.h"
#include "Engine/Text/Utf8.h"
#include "Scripts/Managers/OCRManager.h"
#include "Scripts/Managers/WebServiceManager.h"
#include "Scripts/Tools/Sharing/ClipboardExtension.h"
#include "Scripts/Tools/WebService/WebServiceSender.h"

namespace Corvane::Scripts::Managers {

void ClipboardManager::ClipboardProcessing()
{
    if (auto* ocr = OCRManager::instance.get())
        ocr->isReadingPDF = false;
    // What is not UTF-8 becomes U+FFFD here, so the text sent and the text shown are the same.
    std::string text = Engine::Utf8::Encode(Engine::Utf8::Decode(Tools::Sharing::ClipboardExtension::GetClipboardData()));
    static_cast<void>(StartCoroutine(WaitForLanguageAndContinue(std::make_shared<WebServiceSender>(), std::move(text))));
}

Engine::Routine ClipboardManager::WaitForLanguageAndContinue(std::shared_ptr<WebServiceSender> sender, std::string textToSend)
{
    const uint64_t run = WebServiceManager::instance ? WebServiceManager::instance->BeginRun() : 0;
    const double deadline = Engine::Time::realtimeSinceStartupAsDouble() + kTextRunBoundSeconds;
    if (textToSend.empty()) {
        // Nothing to identify: the reader is told the text could not be read, not shown an empty result page.
        Engine::Debug::LogWarning("Pasted text not sent: the clipboard holds no text");
        sender->languageStrategy->processFinished = true;
    } else {
        sender->IdentifyTextLanguage(textToSend);
    }
    co_await Engine::WaitForSecondsRealtime(kFirstWaitSeconds);
    // The sender follows the strategy that carries the request, merged or not.
    // A named wait: GCC 12 destroys a temporary with captures inside co_await twice.
    Engine::WaitUntil answered([sender, deadline] {
        return sender->languageStrategy->processFinished || Engine::Time::realtimeSinceStartupAsDouble() >= deadline;
    });
    co_await answered;
    const bool usable = sender->languageStrategy->processFinished && sender->languageStrategy->result;
    if (!sender->languageStrategy->processFinished)
        Engine::Debug::LogError("Language identification: no answer within {0} s", kTextRunBoundSeconds);
    auto* events = WebServiceManager::instance.get();
    if (usable) {
        // Another request's answer may have reached the store meanwhile: this run reports its own.
        sender->languageStrategy->result->WriteToStore();
        if (events) {
            events->LanguageIdentifierProcessing();
            events->FireTextRecognized(textToSend, run);
        }
        WebServiceManager::SaveBoolSetting("resultFromClipboard", false);
    } else {
        WebServiceManager::SaveBoolSetting("resultFromClipboard", false);
        if (events)
            events->FireTextError(run);
    }
}

}
