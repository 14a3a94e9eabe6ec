#include "Scripts/Tools/Translation/LanguageManager.h"

#include "Scripts/Managers/AppManager.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"

namespace Corvane::Scripts::Tools::Translation {

void LanguageManager::InitTranslation()
{
    instance.Set(this);
    if (auto* store = Storage::AppStorageManager::instance.get())
        currentLanguage = store->GetStringAppDataValueFromKey("language");
    if (auto* app = Managers::AppManager::instance.get())
        app->UpdateConfusionsList(currentLanguage);
}

void LanguageManager::SwitchTranslationTo(const std::string& languageName)
{
    currentLanguage = languageName;
    if (auto* store = Storage::AppStorageManager::instance.get())
        store->EditAppData("language", languageName);
    if (auto* app = Managers::AppManager::instance.get())
        app->UpdateConfusionsList(currentLanguage);
}

}
