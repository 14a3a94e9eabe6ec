/*
 * Ties each recognition run to a single report. A run takes a number from BeginRun and ends in
 * FireTextRecognized or FireTextError, which call the one handler first and then DeliverOutcome
 * for the listeners. Because the outcome is built after the handler returns, listeners receive the
 * language and confidence as the handler left them. The source language is decided apart from
 * this, from the content store or the UI language, and kept both in SourceTextDetectedLanguage and
 * in the saved setting.
 */
#include "Scripts/Managers/WebServiceManager.h"

#include "Engine/Core/Debug.h"
#include "Scripts/Tools/CloudService/CloudServiceContentStore.h"
#include "Scripts/Tools/Language/AWSLanguages.h"
#include "Scripts/Tools/Language/LanguageStorage.h"
#include "Scripts/Tools/Network/NetworkReachabilityManager.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"
#include "Scripts/Tools/Storage/SettingsAccess.h"

#include <exception>
#include <utility>

namespace Corvane::Scripts::Managers {

using Tools::CloudService::CloudServiceContentStore;
using Tools::CloudService::RecognitionOutcome;
using Tools::CloudService::RecognitionStatus;
using Tools::Storage::AppDataValue;
using Tools::Storage::AppStorageManager;

void WebServiceManager::LanguageIdentifierProcessing()
{
    std::string code;
    if (!CloudServiceContentStore::languages.empty()) {
        code = CloudServiceContentStore::languages.front();
    } else {
        const std::string uiLanguage = ReadSetting("language");
        for (const auto& row : Tools::Language::LanguageStorage::GetDefaultLanguageStorage()) {
            // The loop has no break, so if several default rows carry the UI language's name, the
            // code of the last one is used.
            if (row.isoLanguage.Name == uiLanguage && row.isoLanguage.IsDefault)
                code = row.isoLanguage.Code;
        }
        if (code.empty())
            code = "en";
    }
    // The callback is empty while no synthesiser has set it, and calling an empty std::function
    // throws.
    if (setVoiceCode)
        setVoiceCode(code);
    SourceTextDetectedLanguage = code;
    SaveSetting("sourceLanguageCode", SourceTextDetectedLanguage);
}

void WebServiceManager::ResetSourceTextDetectedLanguage()
{
    // A missing setting reads as the empty fallback, not as "en", so the first reset still writes
    // it.
    const bool unchanged = SourceTextDetectedLanguage.empty() && ReadSetting("sourceLanguageCode") == "en";
    SourceTextDetectedLanguage.clear();
    if (!unchanged)
        SaveSetting("sourceLanguageCode", "en");
}

std::shared_ptr<Tools::Language::AWSLanguages> WebServiceManager::GetLanguages() const
{
    return std::make_shared<Tools::Language::AWSLanguages>();
}

Engine::Routine WebServiceManager::WaitForTaskCompletion(Engine::Task<void> task)
{
    // Losing the connection does not end the wait, only completion does; a task already complete
    // returns without waiting a frame.
    while (!task.IsCompleted()) {
        if (!Tools::Network::NetworkReachabilityManager::IsInternetReachable())
            FireTextErrorConnection();
        co_await Engine::NextFrame {};
    }
}

namespace {

// Names the firing run for the handler's call, and restores the previous one however the call ends.
struct FiringRunScope {
    uint64_t& firing;
    // If the handler of run 3 fires run 4, the field reads 4 during the inner call, 3 again after
    // it, and its earlier value once the outer call ends.
    uint64_t previous;
    FiringRunScope(uint64_t& field, uint64_t run) : firing(field), previous(field) { firing = run; }
    ~FiringRunScope() { firing = previous; }
};

}

uint64_t WebServiceManager::BeginRun()
{
    // Incremented before use, so the first run is 1 and 0 stays free to mean "outside a run".
    m_runsAwaitingOutcome.insert(++m_lastRun);
    return m_lastRun;
}

void WebServiceManager::FireTextRecognized(const std::string& result, uint64_t run)
{
    // A copy: the handler may replace itself.
    if (auto handler = onTextRecognized) {
        // The scope closes with this block, before DeliverOutcome, so a listener must take the run
        // number from the outcome and not from FiringRun().
        FiringRunScope scope(m_firingRun, run);
        handler(result);
    }
    // The run has written its own answer back to the store before it reports.
    DeliverOutcome({ run, RecognitionStatus::Recognised, result, SourceTextDetectedLanguage, CloudServiceContentStore::globalConfidence });
}

void WebServiceManager::FireTextError(uint64_t run)
{
    if (auto handler = onTextError) {
        FiringRunScope scope(m_firingRun, run);
        handler();
    }
    // A failure carries empty text and language and confidence 0, whatever an earlier run left in
    // the store.
    DeliverOutcome({ run, RecognitionStatus::NotRecognised, {}, {}, 0 });
}

Tools::CloudService::RecognitionOutcomeSubscription WebServiceManager::SubscribeToOutcome(Tools::CloudService::RecognitionOutcomeListeners::Listener listener)
{
    return m_outcomeListeners.Subscribe(std::move(listener));
}

void WebServiceManager::DeliverOutcome(const RecognitionOutcome& outcome)
{
    // The erase tests and uses up the number in one step, before delivery, so a listener that
    // fires the same run again is turned away. For run 5 the first erase returns 1 and delivers, a
    // second returns 0 and only logs. Run 0 skips the test.
    if (outcome.run != 0 && m_runsAwaitingOutcome.erase(outcome.run) == 0) {
        Engine::Debug::LogWarning("Outcome of recognition run {0} not delivered again: the run has reported already or never began", outcome.run);
        return;
    }
    m_outcomeListeners.Deliver(outcome);
}

void WebServiceManager::FireTextErrorConnection() const
{
    // A lost connection is no outcome: it uses up no run number and does not reach the outcome
    // listeners.
    if (auto handler = onTextErrorConnection)
        handler();
}

std::string WebServiceManager::ReadSetting(const std::string& key, const std::string& fallback)
{
    return Tools::Storage::SettingsAccess::TryGetString(key, fallback);
}

bool WebServiceManager::ReadBoolSetting(const std::string& key) { return Tools::Storage::SettingsAccess::TryGetBool(key); }

void WebServiceManager::SaveSetting(const std::string& key, const std::string& value)
{
    Tools::Storage::SettingsAccess::TrySave(key, AppDataValue(value));
}

void WebServiceManager::SaveBoolSetting(const std::string& key, bool value)
{
    Tools::Storage::SettingsAccess::TrySave(key, AppDataValue(value));
}

}
