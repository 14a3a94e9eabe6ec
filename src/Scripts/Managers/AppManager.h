#pragma once
// App-wide state that belongs to no page: the UI language of the first launch, the reader's confusable letter
// groups and the list derived from them for marking, the preset groups per UI language.

#include "Engine/Core/Component.h"
#include "Scripts/Tools/Language/ISOLanguage.h"
#include "Scripts/Tools/Rendering/AppGradientAssets.h"
#include "Scripts/Tools/Rendering/CustomGradiantScriptableObject.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Corvane::Scripts::Managers {

class AppManager : public Engine::Component {
public:
    static inline Engine::StaticInstance<AppManager> instance;

    std::string GetConfusion();
    std::vector<std::string> GetConfusionForProcessing();
    void SetConfusion();
    void AddConfusion(const std::string& group);
    void RemoveConfusion(const std::string& group);
    void UpdateConfusionsList(const std::string& languageName);
    void LoadAppParams();
    void SaveAppParams();
    void LaunchScreen(Engine::GameObject* page);
    void SetAppLanguage();
    void SaveAnalyticsUserProperties();

    // The system's language as a two-letter code ("fr", "ja", ...), from the locale environment by default.
    static void SetSystemLanguageQuery(std::function<std::string()> query);
    static std::string SystemLanguage();

    std::vector<std::string> confusionCellList;
    std::vector<std::string> confusionForProcessing;
    std::vector<Tools::Language::ISOLanguage> availableLanguages;
    // The line-gradient assets, by name; the page layout may replace them.
    std::vector<Corvane::UI::CustomGradiant::CustomGradiantScriptableObject> availableGradients = Tools::Rendering::AppGradientAssets::Build();
    int lastOrientation = 0;
    int buildNumber = 1;
    bool isDone = false;

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Routine WaitAndLoadAppParams();
};

}
