// The popup's language and speech tabs in the whole app, run headless from scripts against the local services
// started here, their Amazon stand-ins included. A pasted French text is read aloud; the reader opens the popup,
// chooses English as the target, a French voice and the speed 4, and restarts the reading from the notice: the
// text is translated and read at the "fast" rate, and read back in French with that voice (the services' log shows
// each request). Screenshots of the three tabs in portrait and landscape, with a French and an English interface.

#include "Capture/AppRunFixture.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Screens/ResultPageInUse.h"
#include "Scripts/Screens/ScreenResultatManager.h"
#include "Scripts/Tools/Speech/AWSPollySpeaker.h"
#include "Scripts/Tools/Storage/SettingsAccess.h"
#include "Scripts/Tools/Stores/ScreenVars.h"
#include "ServiceServer.h"
#include "Support/PagePhoto.h"
#include "Support/Screenshot.h"

#include <gtest/gtest.h>

#include <functional>


namespace {

namespace fs = std::filesystem;
using Corvane::Scripts::Screens::ResultPageInUse;
using Corvane::Scripts::Tools::Storage::SettingsAccess;
using Speaker = Corvane::Scripts::Tools::Speech::AWSPollySpeaker;

const char* const kFrenchText = "Le petit chat dort sur le tapis rouge, près de la fenêtre ouverte.";

// Keeps its object active exactly while `holds` does, so that a script can wait for a state of the app.
class ActiveWhile final : public Engine::Component {
public:
    std::function<bool()> holds;
    Engine::WeakPtr<Engine::GameObject> marker;

protected:
    void Update() override
    {
        if (marker && holds)
            marker->SetActive(holds());
    }
};

struct PopupLanguageRunTest : Tests::AppRunFixture {
    std::string PageJpeg() override { return Tests::PhotographedPage("unused", 400, 300, 20); }

    PopupLanguageRunTest() { amazonStandIns = true; }

    static std::string Shot(const std::string& name)
    {
        return Tests::ScreenshotPath("settings-" + name);
    }


    // Opens the popup of `page` and takes a screenshot of each tab, the display tab last.
    static std::string ShootTabs(const std::string& page, const std::string& prefix)
    {
        const std::string tabs = page + "/PopupSettings/Panel/Tabs/";
        return "tap " + page + "/BottomMenu/SettingsButton\n"
               "frames 2\n"
               "tap " + tabs + "LanguageTab\n"
               "frames 2\n"
               "screenshot " + Shot(prefix + "-language") + "\n"
               "tap " + tabs + "SpeechTab\n"
               "frames 2\n"
               "screenshot " + Shot(prefix + "-speech") + "\n"
               "tap " + tabs + "DisplayTab\n"
               "frames 2\n"
               "screenshot " + Shot(prefix + "-display") + "\n"
               // Its end, with the switches.
               // Along the panel's edge, clear of the sliders.
               "drag 36 500 36 110 0.5\n"
               "frames 30\n"
               "screenshot " + Shot(prefix + "-display-end") + "\n"
               "tap " + tabs + "CloseButton\n"
               "frames 2\n";
    }

    // The window point of the speed slider's step `speed` (1 .. 5).
    static std::string SpeedStep(const std::string& page, int speed)
    {
        auto* area = Engine::UI::RectTransform::Of(ResultPageInUse::Get()->gameObject()->FindChild(
            "PopupSettings/Panel/SpeechScroll/Content/VoiceSpeedSlider/Handle Slide Area"));
        EXPECT_NE(area, nullptr) << page;
        if (!area)
            return "0 0";
        const auto rect = area->rect();
        const auto point = area->TransformPoint({ rect.x + rect.width * float(speed - 1) / 4, rect.center().y });
        return std::to_string(point.x) + " " + std::to_string(959 - point.y);
    }

    // The services' Amazon requests of one JSON 1.1 target, or Polly's speech requests for an empty one.
    std::vector<QuilboServices::AmazonRequest> Requests(const std::string& target) const
    {
        std::vector<QuilboServices::AmazonRequest> found;
        for (auto& request : services->AmazonRequests()) {
            if (target.empty() ? request.path == "/v1/speech" : request.target == target)
                found.push_back(request);
        }
        return found;
    }
    std::vector<QuilboServices::AmazonRequest> SpeechRequests() const { return Requests(""); }
};

}

TEST_F(PopupLanguageRunTest, TheReaderChoosesATargetAVoiceAndASpeedAndTheRestartedReadingUsesThem)
{
    const std::string page = "Screen_Resultat";
    const std::string popup = page + "/PopupSettings/Panel/";
    size_t readingsBefore = 0;
    std::vector<Segment> segments {
        { PasteScript(kFrenchText),
            [&] {
                ASSERT_NE(ResultPageInUse::Get(), nullptr);
                EXPECT_EQ(ResultPageInUse::Get()->screenVars->detectedText, kFrenchText);
                EXPECT_EQ(Speaker::voiceIsoCode, "fr-FR");
            } },
        { "tap " + page + "/BottomMenu/SpeechButton\n"
          "wait-until-active 240 " + page + "/BottomMenu/PauseButton\n"
          "frames 30\n"
          "tap " + page + "/BottomMenu/SettingsButton\n"
          "frames 2\n"
          "tap " + popup + "Tabs/LanguageTab\n"
          "frames 2\n"
          "tap " + popup + "LanguageScroll/Content/TargetLanguageDropdown\n"
          "frames 2\n"
          "screenshot " + Shot("fr-portrait-language-list") + "\n"
          "tap " + popup + "LanguageScroll/Content/TargetLanguageDropdown/Dropdown List/Viewport/Content/Item 2: Anglais\n"
          "frames 2\n"
          "tap " + popup + "Tabs/SpeechTab\n"
          "frames 2\n"
          "tap " + popup + "SpeechScroll/Content/VoiceDropdown\n"
          "frames 2\n"
          "tap " + popup + "SpeechScroll/Content/VoiceDropdown/Dropdown List/Viewport/Content/Item 1: Mathieu (fr-FR)\n"
          "frames 2\n",
            nullptr },
        { "", nullptr },
        // The restart translates the text into the new target, then reads the translation at the chosen speed.
        { "tap " + popup + "SpeechScroll/Content/RelaunchAudioInfo/ReloadButton\n"
          "frames 2\n"
          "tap " + popup + "Tabs/CloseButton\n"
          "wait-until-active 240 TranslationRead\n"
          "frames 2\n"
          "screenshot " + Shot("fr-portrait-translated") + "\n",
            [&] {
                EXPECT_EQ(SettingsAccess::TryGetString("targetLanguageCode"), "en");
                EXPECT_TRUE(SettingsAccess::TryGetBool("autoTranslate"));
                EXPECT_EQ(SettingsAccess::TryGetInt("voiceSpeed"), 4);
                EXPECT_FALSE(SettingsAccess::TryGetBool("expectAudioRelaunch"));
                auto* shown = ResultPageInUse::Get();
                ASSERT_NE(shown, nullptr);
                EXPECT_TRUE(shown->screenVars->isTranslationEnabled);
                EXPECT_NE(shown->screenVars->detectedText, kFrenchText);
                EXPECT_EQ(Speaker::voiceIsoCode, "en-GB");
                const auto translations = Requests("AWSShineFrontendService_20170701.TranslateText");
                ASSERT_EQ(translations.size(), 1u);
                EXPECT_NE(translations[0].body.find("\"SourceLanguageCode\":\"fr\""), std::string::npos) << translations[0].body;
                EXPECT_NE(translations[0].body.find("\"TargetLanguageCode\":\"en\""), std::string::npos) << translations[0].body;
                // The English reading: the English voice (the French one was chosen for French texts), fast.
                const auto readings = SpeechRequests();
                ASSERT_GT(readings.size(), readingsBefore);
                for (size_t i = readingsBefore; i < readings.size(); ++i) {
                    EXPECT_NE(readings[i].body.find("\"VoiceId\":\"Amy\""), std::string::npos) << readings[i].body;
                    EXPECT_NE(readings[i].body.find("rate='fast'"), std::string::npos) << readings[i].body;
                }
                readingsBefore = readings.size();
            } },
        // Back to the French text: read with the French voice chosen in the popup, fast.
        { "tap " + page + "/BottomMenu/PauseButton\n"
          "frames 2\n"
          "tap " + page + "/BottomMenu/TranslateButton\n"
          "frames 3\n"
          "tap " + page + "/BottomMenu/SpeechButton\n"
          "wait-until-active 240 " + page + "/BottomMenu/PauseButton\n"
          "frames 2\n"
          "tap " + page + "/BottomMenu/PauseButton\n"
          "frames 2\n",
            [&] {
                EXPECT_EQ(ResultPageInUse::Get()->screenVars->detectedText, kFrenchText);
                const auto readings = SpeechRequests();

                ASSERT_GT(readings.size(), readingsBefore);
                for (size_t i = readingsBefore; i < readings.size(); ++i) {
                    EXPECT_NE(readings[i].body.find("\"VoiceId\":\"Mathieu\""), std::string::npos) << readings[i].body;
                    EXPECT_NE(readings[i].body.find("rate='fast'"), std::string::npos) << readings[i].body;
                }
            } },
        { ShootTabs(page, "fr-portrait") + "orientation landscape-right\n"
                                           "frames 3\n"
                                           "expect-active Screen_Resultat_Landscape\n"
              + ShootTabs("Screen_Resultat_Landscape", "fr-landscape"),
            nullptr },
    };
    // The speed step's place is known once the speech tab is laid out: the next segment taps it.
    segments[1].check = [&] {
        EXPECT_EQ(SettingsAccess::TryGetString("targetLanguageCode"), "en");
        const auto readings = SpeechRequests();
        ASSERT_FALSE(readings.empty());
        EXPECT_NE(readings.back().body.find("\"VoiceId\":\"Celine\""), std::string::npos) << readings.back().body;
        readingsBefore = readings.size();
        // Active once the translation is shown and read aloud.
        auto* marker = Engine::GameObject::Create("TranslationRead");
        marker->SetActive(false);
        auto* watch = Engine::GameObject::Create("TranslationReadWatch")->AddComponent<ActiveWhile>();
        watch->marker = marker;
        watch->holds = [] { return ResultPageInUse::Get()->screenVars->isTranslationEnabled && Speaker::IsPlaying(); };
        segments[2].script = "tap " + SpeedStep(page, 4) + "\n"
                             "frames 2\n"
                             "expect-active " + popup + "SpeechScroll/Content/RelaunchAudioInfo\n"
                             "screenshot " + Shot("fr-portrait-speech-restart") + "\n";
    };
    EXPECT_EQ(RunApp(segments), 0);
}

TEST_F(PopupLanguageRunTest, WithAnEnglishInterfaceTheTabsShowInBothShapes)
{
    const int status = RunApp({ { PasteScript("The baker's dog sleeps by the old door while the bread bakes.") + ShootTabs("Screen_Resultat", "en-portrait")
                                      + "orientation landscape-left\n"
                                        "frames 3\n"
                                        "expect-active Screen_Resultat_Landscape\n"
                                      + ShootTabs("Screen_Resultat_Landscape", "en-landscape"),
                                    [&] { EXPECT_EQ(SettingsAccess::TryGetString("language"), "English"); } } },
        { { "language", "English" } });
    EXPECT_EQ(status, 0);
}
