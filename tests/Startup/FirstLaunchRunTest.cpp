// The first launch as a reader meets it, on the app as main() runs it with a fresh data folder: the three tip pages
// over the capture page, in the system's language, the terms accepted on the third, then the capture page; a
// second start goes straight to the capture page, and two quick presses of the back key end the run. Pictures of
// each tip page, portrait and landscape, in French and English: build-test/screenshots/first-run-*.png.

#include "Support/AppRunFixture.h"
#include "Support/PagePhoto.h"
#include "Support/Screenshot.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Text/TextElement.h"
#include "Platform/Preferences/SqlitePreferences.h"
#include "Scripts/Managers/AppManager.h"
#include "Scripts/Screens/FirstConnectionScreen.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using Corvane::Scripts::Managers::AppManager;
using Corvane::Scripts::Screens::FirstConnectionScreen;

struct FirstLaunchRunTest : Tests::AppRunFixture {
    std::string PageJpeg() override { return Tests::PhotographedPage("Le chat dort.", 900, 700, 30); }

    void SetUp() override
    {
        AppRunFixture::SetUp();
        preferencesFile = folders.Root() / "data" / "preferences.db";
        fs::create_directories(preferencesFile.parent_path());
    }
    void TearDown() override
    {
        AppManager::SetSystemLanguageQuery(nullptr);
        AppRunFixture::TearDown();
    }

    static std::string Screenshot(const std::string& name)
    {
        return Tests::ScreenshotPath("first-run-" + name);
    }

    static FirstConnectionScreen* Page()
    {
        auto* page = Engine::GameObject::Find("/Canvas/First_Connection_Screen");
        return page ? page->GetComponent<FirstConnectionScreen>() : nullptr;
    }

    // Each tip page pictured portrait and landscape, checked for its text, then its button tapped.
    std::vector<Segment> TipPages(const std::string& language, const std::vector<std::string>& tips)
    {
        std::vector<Segment> segments;
        for (size_t step = 0; step < tips.size(); ++step) {
            const std::string name = language + "-" + std::to_string(step + 1);
            segments.push_back({ "frames 5\n"
                                 "expect-active Screen_Capture\n"
                                 "expect-active First_Connection_Screen\n"
                                 "screenshot " + Screenshot(name + "-portrait") + "\n"
                                 "orientation landscape-left\n"
                                 "frames 5\n"
                                 "expect-active First_Connection_Screen\n"
                                 "screenshot " + Screenshot(name + "-landscape") + "\n"
                                 "orientation portrait\n"
                                 "frames 5\n",
                [tip = tips[step], step] {
                    auto* page = Page();
                    ASSERT_TRUE(page);
                    EXPECT_EQ(page->currentStep, int(step));
                    EXPECT_EQ(page->tipsScreen->text(), tip);
                } });
            segments.push_back({ "tap First_Connection_Screen/Tips/NextTipButton\nframes 3\n", nullptr });
        }
        return segments;
    }
};

}

TEST_F(FirstLaunchRunTest, TheTipsInFrenchAcceptTheTermsAndTheSecondStartOpensOnTheCapturePage)
{
    AppManager::SetSystemLanguageQuery([] { return std::string("fr"); });
    auto segments = TipPages("fr", { "Prenez en photo le texte que vous voulez adapter", "Choisissez vos réglages de texte",
                                       "Profitez d'une lecture facile" });
    segments.push_back({ "frames 5\n"
                         "expect-active Screen_Capture\n"
                         "expect-inactive First_Connection_Screen\n"
                         "expect-active Tutorial_Overlay\n"
                         // The tutorial holds the capture page's bar until the reader leaves it.
                         "wait 1\n"
                         "tap Tutorial_Overlay/LeaveTutorialButton\n"
                         "frames 2\n"
                         "expect-inactive Tutorial_Overlay\n"
                         "expect-active Screen_Capture\n"
                         "clipboard Le chat dort sur le tapis.\n"
                         "frames 2\n"
                         "tap Screen_Capture/BottomMenu/PasteButton\n"
                         "wait-until-active 5 Screen_CaptureProcessing\n",
        nullptr });
    ASSERT_EQ(RunApp(segments), 0);
    {
        Platform::SqlitePreferences saved(preferencesFile);
        EXPECT_EQ(saved.GetString("hasAcceptedCGU"), "True");
        EXPECT_EQ(saved.GetString("isFirstTimeOnApp"), "False");
        EXPECT_EQ(saved.GetInt("firstTimePageStep"), 3);
    }

    // The second start: straight to the capture page; two quick presses of the back key end the run there.
    bool quit = false;
    ASSERT_EQ(RunApp({ { "frames 10\n"
                         "expect-active Screen_Capture\n"
                         "expect-inactive First_Connection_Screen\n"
                         "wait 1\n"
                         "key back\n"
                         "key back\n"
                         "expect-active NoSuchPageTheRunHasEnded\n",
        [&] { quit = Engine::Application::quitRequested(); } } }),
        0);
    EXPECT_TRUE(quit);
    Platform::SqlitePreferences saved(preferencesFile);
    EXPECT_EQ(saved.GetString("language"), "French");
}

TEST_F(FirstLaunchRunTest, TheTipsInEnglish)
{
    AppManager::SetSystemLanguageQuery([] { return std::string("en"); });
    ASSERT_EQ(RunApp(TipPages("en", { "Snap a picture of the text you want to adapt", "Select text settings", "Enjoy easy reading" })), 0);
}
