#pragma once
// The app's pages with both result pages, over the recognition road and a headless window: the processing page
// hands its text on, the result page shows it adapted. The adapted-text builder, the app state and the fonts are
// there as the app has them.
//
//     ShowNewText("Le chat dort.");     // as the processing page opens the result page
//     EXPECT_EQ(Vars().detectedText, "Le chat dort.");

#include "Capture/CaptureFixture.h"

#include "Engine/Text/RichText.h"
#include "Scripts/Managers/AppManager.h"
#include "Scripts/Screens/ResultPageInUse.h"
#include "Scripts/Screens/ScreenCaptureProcessingManager.h"
#include "Scripts/Screens/ScreenResultatManager.h"
#include "Scripts/Tools/Rendering/RenderedTextManager.h"
#include "Scripts/Tools/Stores/ScreenVars.h"
#include "Scripts/Tools/Translation/LanguageManager.h"
#include "Support/UiTextsFixture.h"

#include <string>

namespace Tests {

using Screens::ScreenResultatManager;

class ResultFixture : public CaptureFixture {
protected:
    void SetUp() override
    {
        CaptureFixture::SetUp();
        auto* app = Engine::GameObject::Create("App");
        language = AddUiTexts(*app);
        app->AddComponent<Corvane::Scripts::Managers::AppManager>();
        app->AddComponent<Corvane::Scripts::Tools::Rendering::RenderedTextManager>();
        portrait = Find("Screen_Resultat")->GetComponent<ScreenResultatManager>();
        landscape = Find("Screen_Resultat_Landscape")->GetComponent<ScreenResultatManager>();
        processing = Find("Screen_CaptureProcessing")->GetComponent<Screens::ScreenCaptureProcessingManager>();
        driver->Step(2);
    }

    // The processing page's text opens the portrait page, as after a recognition.
    void ShowNewText(const std::string& text, bool pasted = false)
    {
        processing->detectedText = text;
        processing->detectedTextFromClipboard = pasted;
        PageRouter::instance->LaunchScreen("Screen_Resultat", "");
        driver->Step();
    }

    Corvane::Scripts::Tools::Stores::ScreenVars& Vars(ScreenResultatManager* page = nullptr) const { return *(page ? page : portrait)->screenVars; }
    Engine::TextElement& Text(ScreenResultatManager* page = nullptr) const { return *(page ? page : portrait)->detectedTextUI; }
    // What the reader sees of the page's text.
    std::string Shown(ScreenResultatManager* page = nullptr) const
    {
        return Engine::RichText::Unescape(Engine::RichText::ShownText(Text(page).text()));
    }
    bool On(const char* path) const { return Find(path)->activeInHierarchy(); }

    Corvane::Scripts::Tools::Translation::LanguageManager* language = nullptr;
    ScreenResultatManager* portrait = nullptr;
    ScreenResultatManager* landscape = nullptr;
    Screens::ScreenCaptureProcessingManager* processing = nullptr;
};

}
