#include "Scripts/Analytics.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"

namespace Corvane::Scripts {

Analytics* Analytics::instance()
{
    if (!_instance) {
        auto* object = Engine::GameObject::Create("GoogleAnalytics");
        _instance.Set(object->AddComponent<Analytics>());
    }
    return _instance.get();
}

void Analytics::LaunchAnalytics()
{
    // The local client is always available.
    if (auto* store = Tools::Storage::AppStorageManager::instance.get())
        store->UpdateAppDataList("isAnalyticsReady", true);
    isAnalyticsEnabled = true;
}

void Analytics::CloseAnalytics()
{
    if (auto* store = Tools::Storage::AppStorageManager::instance.get())
        store->UpdateAppDataList("isAnalyticsReady", false);
    isAnalyticsEnabled = false;
}

void Analytics::InitializeAnalyticsOnConnectivity() { }

void Analytics::SetUserProperty(const std::string& name, const std::string& value)
{
    Engine::Debug::Log("[analytics] user property {0} = {1}", name, value);
}

void Analytics::SetLanguageUserProperty(const std::string& value) { SetUserProperty("app_language", value); }
void Analytics::SetFontUserProperty(const std::string& value) { SetUserProperty("app_font", value); }
void Analytics::SetColorUserProperty(const std::string& value) { SetUserProperty("app_translation_color", value); }
void Analytics::SetConfusionsUserProperty(const std::string& value) { SetUserProperty("app_confusions", value); }
void Analytics::SetDisplayPersoProperty() { SetUserProperty("display_perso", "toggle page"); }
void Analytics::SetImageEditionProperty(const std::string& value) { SetUserProperty("image_edition", value); }
void Analytics::SetSwitchToLandscapeProperty() { SetUserProperty("full_screen", "switch to landscape"); }

}
