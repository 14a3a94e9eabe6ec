// The guided tutorial walked whole, as a first-time reader walks it, on the app as main() runs it with a fresh
// data folder: the walk a person runs by hand, tools/scripts/tutorial-walk.script (the tip pages, then every step
// done the way it asks: a tap anywhere, the highlighted button, the font list opened and a font chosen, the size
// slider slid, the popup swiped up and a confusion group chosen, the popup validated, a word long-pressed, the
// translation shown in four languages), until the reader is free on the capture page, where a paste goes through.
// Each part of the walk is checked for the step it reaches and what that part changed. In French and in Japanese
// (whose interface skips the font list). Pictures of every step: build-test/screenshots/tutorial-LANG-*.png.

#include "Support/AppRunFixture.h"
#include "Support/PagePhoto.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Platform/Preferences/SqlitePreferences.h"
#include "Scripts/Managers/AppManager.h"
#include "Scripts/Screens/ResultPageInUse.h"
#include "Scripts/Screens/ScreenResultatManager.h"
#include "Scripts/Screens/TutorialManager.h"
#include "Scripts/Tools/Storage/SettingsAccess.h"
#include "Scripts/Tools/Stores/ScreenVars.h"
#include "Scripts/Tools/Translation/LanguageManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Corvane::Scripts::Managers::AppManager;
using Corvane::Scripts::Screens::ResultPageInUse;
using Corvane::Scripts::Screens::TutorialManager;
using Corvane::Scripts::Screens::TutorialState;
using Corvane::Scripts::Tools::Storage::SettingsAccess;

const fs::path kWalk = fs::path(QUILBO_SOURCE_DIR) / "tools" / "scripts" / "tutorial-walk.script";
constexpr const char* kShotPrefix = "/tmp/quilbo-tutorial-";

struct TutorialRunTest : Tests::AppRunFixture {
    // Read-aloud and its voices are part of the walk.
    TutorialRunTest() { amazonStandIns = true; }
    std::string PageJpeg() override { return Tests::PhotographedPage("unused", 400, 300, 20); }

    void SetUp() override
    {
        AppRunFixture::SetUp();
        preferencesFile = folders.Root() / "data" / "preferences.db";
        fs::create_directories(preferencesFile.parent_path());
        fs::create_directories(fs::path(QUILBO_BINARY_DIR) / "screenshots");
    }
    void TearDown() override
    {
        AppManager::SetSystemLanguageQuery(nullptr);
        AppRunFixture::TearDown();
    }

    static TutorialManager* Tutorial()
    {
        auto* overlay = Engine::GameObject::Find("/Canvas/Tutorial_Overlay");
        return overlay ? overlay->GetComponent<TutorialManager>() : nullptr;
    }

    static std::string Replaced(std::string text, const std::string& from, const std::string& to)
    {
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        return text;
    }

    // What each part of the walk changed, by the step it reaches, on top of the step itself.
    std::map<std::string, std::function<void()>> Checks()
    {
        const bool japanese = language == "ja";
        return {
            { "ShowScreenResult", [this, japanese] {
                 // The example as the first step chose it: French for a French interface, else the interface's
                 // entry of the English sentence.
                 auto* page = ResultPageInUse::Get();
                 ASSERT_TRUE(page);
                 EXPECT_EQ(page->screenVars->detectedText,
                     japanese ? Corvane::Scripts::Tools::Translation::LanguageManager::GetText(TutorialManager::kEnglishExample)
                              : std::string(TutorialManager::kFrenchExample));
                 sizeBefore = SettingsAccess::TryGetInt("fontSize");
             } },
            { "InviteToSlideFontSize", [japanese] {
                 if (!japanese) {
                     EXPECT_NE(ResultPageInUse::Get()->detectedTextUI->text().find("Atkinson Hyperlegible"), std::string::npos);
                 }
             } },
            { "ConfusionPresetChange", [this] { EXPECT_NE(SettingsAccess::TryGetInt("fontSize"), sizeBefore); } },
            { "ValidateSettings", [] { EXPECT_GE(SettingsAccess::TryGetString("confusion").size(), 2u); } },
            { "ShowTranslationSettings", [] {
                 // Back to the example after the four languages, as the first step stored it.
                 EXPECT_FALSE(Tutorial()->imageText.empty());
                 EXPECT_EQ(ResultPageInUse::Get()->screenVars->detectedText, Tutorial()->imageText);
             } },
        };
    }

    // The walk's parts, each closed by its "#reached STATE" line and checked there; the parts marked for no
    // Japanese interface left out in Japanese, the step they would have reached checked instead.
    std::vector<Segment> Walk()
    {
        std::ifstream file(kWalk);
        EXPECT_TRUE(file) << kWalk;
        const std::string shots = (fs::path(QUILBO_BINARY_DIR) / "screenshots" / ("tutorial-" + language + "-")).string();
        auto checks = Checks();
        std::vector<Segment> walk;
        std::string part;
        bool withoutJapanese = false;
        for (std::string line; std::getline(file, line);) {
            if (line == "#without-japanese") {
                withoutJapanese = true;
                continue;
            }
            if (line.rfind("#reached ", 0) != 0) {
                part += Replaced(line, kShotPrefix, shots) + "\n";
                continue;
            }
            const std::string reached = line.substr(9);
            auto check = [reached, more = checks[reached]] {
                auto* tutorial = Tutorial();
                ASSERT_TRUE(tutorial);
                EXPECT_EQ(int(tutorial->currentState), StateNamed(reached)) << "expected " << reached;
                if (more)
                    more();
            };
            if (withoutJapanese && language == "ja" && !walk.empty()) {
                walk.back().check = check;
            } else {
                walk.push_back({ part, check });
            }
            part.clear();
            withoutJapanese = false;
        }
        // Free on the capture page: a paste goes through to the processing page.
        walk.push_back({ part + "clipboard Le chat dort.\nframes 2\ntap Screen_Capture/BottomMenu/PasteButton\n"
                                "wait-until-active 5 Screen_CaptureProcessing\n",
            nullptr });
        return walk;
    }

    static int StateNamed(const std::string& name)
    {
        static const char* const names[] = { "WelcomeMessage", "AskForCameraPermission", "ShowImportAndPictureButtons",
            "ShowScreenResult", "InviteToClickOnFontDropDown", "InviteToClickOnFontChoice", "InviteToSlideFontSize",
            "ConfusionPresetChange", "ValidateSettings", "AskForContinue", "ShowAudio", "ShowAudioSettings",
            "ShowLongPressAudioStart", "ShowTranslation", "ShowTranslationSettings", "DownloadResults", "ShowRotation",
            "ShowBackButton", "FreeUse" };
        for (int i = 0; i < int(std::size(names)); ++i)
            if (name == names[i])
                return i;
        ADD_FAILURE() << "no step " << name;
        return -1;
    }

    std::string language;
    int sizeBefore = 0;
};

}

TEST_F(TutorialRunTest, AFirstTimeReaderWalksTheWholeTutorialInFrench)
{
    language = "fr";
    AppManager::SetSystemLanguageQuery([] { return std::string("fr"); });
    EXPECT_EQ(RunApp(Walk()), 0);
}

TEST_F(TutorialRunTest, AFirstTimeReaderWalksTheWholeTutorialInJapanese)
{
    language = "ja";
    AppManager::SetSystemLanguageQuery([] { return std::string("ja"); });
    EXPECT_EQ(RunApp(Walk()), 0);
    Platform::SqlitePreferences saved(preferencesFile);
    EXPECT_EQ(saved.GetString("language"), "Japanese");
}
