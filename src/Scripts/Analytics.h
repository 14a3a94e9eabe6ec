#pragma once
// Usage analytics: user properties and events, recorded on the desktop by AnalyticsJournal (a local file and the
// log; nothing leaves the machine).
//
// Readiness: the reachability watcher calls LaunchAnalytics() (the client is ready, collection on) and then
// InitializeAnalyticsOnConnectivity(), whose routine turns `isAnalyticsEnabled` on once it reads the client ready
// (at most five reads, one a second) and then records the app-open event. Until then:
// - language, font, colour and image edition keep one pending value each (the latest set), recorded in the first
//   frame analytics is enabled;
// - the confusions, landscape and display properties and the three events are dropped.
//
//   Analytics::instance()->AddOCREvent(lineCount, wordCount);
//
// Main thread only.

#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Corvane::Scripts {

class AnalyticsJournal;

class Analytics : public Engine::Component {
public:
    // Created on first use, on an object of its own named "GoogleAnalytics".
    static Analytics* instance();

    Analytics();
    ~Analytics() override;

    void LaunchAnalytics();
    void CloseAnalytics();
    void InitializeAnalyticsOnConnectivity();
    void SetLanguageUserProperty(const std::string& currentAppLanguage);
    void SetFontUserProperty(const std::string& currentAppFont);
    void SetColorUserProperty(const std::string& currentAppTranslationColor);
    void SetConfusionsUserProperty(const std::string& currentAppConfusions);
    // The reader opened the display settings.
    void SetDisplayPersoProperty();
    // One kind of edit made on the image-edition page: "crop", "brightness" or "drawing".
    void SetImageEditionProperty(const std::string& edition);
    // The reader turned the result page to the other orientation.
    void SetSwitchToLandscapeProperty();
    void AddOCREvent(int lineCount, int wordCount);
    void AddTranslationEvent(const std::string& translationLanguage, const std::string& translationOriginalLanguage);
    void AddSpeakEvent();

    bool isAnalyticsEnabled = false;

protected:
    void Update() override;

private:
    Engine::Routine WaitForAnalytics();
    bool Recording() const { return isAnalyticsEnabled && m_collectionEnabled; }
    // Records at once when enabled, else keeps the value as the property's one pending value.
    void SetOrKeepUserProperty(const std::string& name, const std::string& value);
    // Records only when enabled.
    void SetUserPropertyIfEnabled(const std::string& name, const std::string& value);
    AnalyticsJournal& Journal();

    static inline Engine::StaticInstance<Analytics> _instance;

    std::vector<std::pair<std::string, std::string>> m_pendingProperties;
    bool m_collectionEnabled = false;
    Engine::RoutineHandle m_waitForAnalytics;
    std::unique_ptr<AnalyticsJournal> m_journal;
};

}
