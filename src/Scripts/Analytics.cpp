/*
 * Writes usage events and user properties to a local journal while recording is on.
 * LaunchAnalytics allows collection and saves a ready flag, the coroutine started by
 * InitializeAnalyticsOnConnectivity waits for that flag, and CloseAnalytics undoes both. What
 * arrives while recording is off is dropped, except for some properties, which wait in a list
 * until Update can write them.
 */
#include "Scripts/Analytics.h"

#include "Engine/Core/GameObject.h"
#include "Scripts/AnalyticsJournal.h"
#include "Scripts/Tools/Storage/SettingsAccess.h"

#include <algorithm>

namespace Corvane::Scripts {

using Tools::Storage::SettingsAccess;

namespace {

constexpr int kReadinessReads = 5;
constexpr double kReadinessInterval = 1.0;

}

// Creates its own game object when the handle is empty, so callers need no setup.
Analytics* Analytics::instance()
{
    if (!_instance) {
        auto* object = Engine::GameObject::Create("GoogleAnalytics");
        _instance.Set(object->AddComponent<Analytics>());
    }
    return _instance.get();
}

Analytics::Analytics() = default;
Analytics::~Analytics() = default;

// Made on first use, so no journal exists until there is something to write.
AnalyticsJournal& Analytics::Journal()
{
    if (!m_journal)
        m_journal = std::make_unique<AnalyticsJournal>();
    return *m_journal;
}

void Analytics::LaunchAnalytics()
{
    // The local journal needs no dependency: the client is always available.
    SettingsAccess::TrySave("isAnalyticsReady", true);
    m_collectionEnabled = true;
}

void Analytics::CloseAnalytics()
{
    // Clearing the saved flag as well keeps a wait that is still running from switching analytics
    // on again at its next read.
    m_collectionEnabled = false;
    SettingsAccess::TrySave("isAnalyticsReady", false);
    isAnalyticsEnabled = false;
}

void Analytics::InitializeAnalyticsOnConnectivity()
{
    // After an outage the watcher starts us again: one wait at a time.
    m_waitForAnalytics.Stop();
    m_waitForAnalytics = StartCoroutine(WaitForAnalytics());
}

Engine::Routine Analytics::WaitForAnalytics()
{
    isAnalyticsEnabled = false;
    for (int read = 0; read < kReadinessReads; ++read) {
        // Reads first and waits afterwards, so even a flag that is already set costs one second;
        // without it the loop gives up after five reads, about five seconds.
        isAnalyticsEnabled = SettingsAccess::TryGetBool("isAnalyticsReady");
        co_await Engine::WaitForSeconds(kReadinessInterval);
        if (isAnalyticsEnabled)
            break;
    }
    // Depends on collection being allowed, not on the flag having been read.
    if (m_collectionEnabled)
        Journal().RecordEvent("app_open", {});
}

void Analytics::Update()
{
    if (!Recording() || m_pendingProperties.empty())
        return;
    auto pending = std::move(m_pendingProperties);
    // A moved-from vector may hold anything, so it is emptied explicitly before new properties
    // arrive.
    m_pendingProperties.clear();
    for (const auto& [name, value] : pending)
        Journal().RecordUserProperty(name, value);
}

void Analytics::SetOrKeepUserProperty(const std::string& name, const std::string& value)
{
    if (Recording()) {
        Journal().RecordUserProperty(name, value);
        return;
    }
    // One entry for each name, and the last value wins: a language set to "fr" and then "ja" is
    // written once, as "ja".
    auto kept = std::find_if(m_pendingProperties.begin(), m_pendingProperties.end(), [&](const auto& p) { return p.first == name; });
    if (kept != m_pendingProperties.end())
        kept->second = value;
    else
        m_pendingProperties.emplace_back(name, value);
}

// For values that are not worth keeping: while recording is off they are lost.
void Analytics::SetUserPropertyIfEnabled(const std::string& name, const std::string& value)
{
    if (Recording())
        Journal().RecordUserProperty(name, value);
}

void Analytics::SetLanguageUserProperty(const std::string& value) { SetOrKeepUserProperty("app_language", value); }
void Analytics::SetFontUserProperty(const std::string& value) { SetOrKeepUserProperty("app_font", value); }
void Analytics::SetColorUserProperty(const std::string& value) { SetOrKeepUserProperty("app_translation_color", value); }
void Analytics::SetImageEditionProperty(const std::string& value) { SetOrKeepUserProperty("image_edition", value); }
void Analytics::SetConfusionsUserProperty(const std::string& value) { SetUserPropertyIfEnabled("app_confusions", value); }
void Analytics::SetDisplayPersoProperty() { SetUserPropertyIfEnabled("display_perso", "toggle page"); }
void Analytics::SetSwitchToLandscapeProperty() { SetUserPropertyIfEnabled("full_screen", "switch to landscape"); }

// Events are not kept for later, unlike the properties above.
void Analytics::AddOCREvent(int lineCount, int wordCount)
{
    if (Recording())
        Journal().RecordEvent("OCR", { { "OCRLineCount", lineCount }, { "OCRWordCount", wordCount } });
}

void Analytics::AddTranslationEvent(const std::string& translationLanguage, const std::string& translationOriginalLanguage)
{
    if (Recording())
        Journal().RecordEvent("Translation",
            { { "TranslationLanguage", translationLanguage }, { "TranslationOriginalLanguage", translationOriginalLanguage } });
}

void Analytics::AddSpeakEvent()
{
    if (Recording())
        Journal().RecordEvent("TextToSpeech", {});
}

}
