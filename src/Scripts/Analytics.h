#pragma once
// Usage analytics. On a desktop the events and user properties go to a local log only; nothing leaves the machine.

#include "Engine/Core/Component.h"

#include <string>

namespace Corvane::Scripts {

class Analytics : public Engine::Component {
public:
    // Created on first use, on an object of its own.
    static Analytics* instance();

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

    bool isAnalyticsEnabled = false;

private:
    void SetUserProperty(const std::string& name, const std::string& value);
    static inline Engine::StaticInstance<Analytics> _instance;
};

}
