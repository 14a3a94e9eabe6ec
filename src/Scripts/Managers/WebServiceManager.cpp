#include "Scripts/Managers/WebServiceManager.h"

#include "Engine/Core/Debug.h"
#include "Scripts/Tools/CloudService/CloudServiceContentStore.h"
#include "Scripts/Tools/Language/AWSLanguages.h"
#include "Scripts/Tools/Language/LanguageStorage.h"
#include "Scripts/Tools/Network/NetworkReachabilityManager.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"
#include "Scripts/Tools/Storage/SettingsAccess.h"

#include <exception>

namespace Corvane::Scripts::Managers {

using Tools::CloudService::CloudServiceContentStore;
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
            if (row.isoLanguage.Name == uiLanguage && row.isoLanguage.IsDefault)
                code = row.isoLanguage.Code;
        }
        if (code.empty())
            code = "en";
    }
    if (setVoiceCode)
        setVoiceCode(code);
    SourceTextDetectedLanguage = code;
    SaveSetting("sourceLanguageCode", SourceTextDetectedLanguage);
}

void WebServiceManager::ResetSourceTextDetectedLanguage()
{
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
    uint64_t previous;
    FiringRunScope(uint64_t& field, uint64_t run) : firing(field), previous(field) { firing = run; }
    ~FiringRunScope() { firing = previous; }
};

}

void WebServiceManager::FireTextRecognized(const std::string& result, uint64_t run)
{
    // A copy: the handler may replace itself.
    if (auto handler = onTextRecognized) {
        FiringRunScope scope(m_firingRun, run);
        handler(result);
    }
}

void WebServiceManager::FireTextError(uint64_t run)
{
    if (auto handler = onTextError) {
        FiringRunScope scope(m_firingRun, run);
        handler();
    }
}

void WebServiceManager::FireTextErrorConnection() const
{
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
