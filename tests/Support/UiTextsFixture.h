#pragma once
// The UI texts of a page test as the app has them: the font loader and the language manager, the translation
// started as at start-up (the UI language of the settings, French by default). `UiTextsFixture<Base>` adds them on
// an object of their own after Base's set-up; a fixture that has its own app object calls `AddUiTexts` on it.
//
//     struct CaptureScreenshotTest : Tests::UiTextsFixture<CaptureFixture> { };
//     language->SwitchTranslationTo("Japanese");
//     WriteScreenshot(*ui, "capture-" + Tests::UiLanguageCode("Japanese") + "-portrait");

#include "Engine/Core/GameObject.h"
#include "Scripts/Tools/Editor/FontLoader.h"
#include "Scripts/Tools/Translation/LanguageManager.h"

#include <string>

namespace Tests {

inline Corvane::Scripts::Tools::Translation::LanguageManager* AddUiTexts(Engine::GameObject& host)
{
    host.AddComponent<Corvane::Scripts::Tools::Editor::FontLoader>();
    auto* language = host.AddComponent<Corvane::Scripts::Tools::Translation::LanguageManager>();
    language->InitTranslation();
    return language;
}

// The two-letter code screenshot names carry for a UI language ("French" -> "fr"); English for any other name,
// as the language manager takes it.
inline std::string UiLanguageCode(const std::string& uiLanguage)
{
    return uiLanguage == "French" ? "fr" : uiLanguage == "Japanese" ? "ja" : "en";
}

template <class Base>
class UiTextsFixture : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        language = AddUiTexts(*Engine::GameObject::Create("Texts"));
    }

    Corvane::Scripts::Tools::Translation::LanguageManager* language = nullptr;
};

}
