// The whole app headless, against the local services and the loopback AI fakes: the developer page turns the
// result pages' block-count overlay on; a pasted text reaches the result page with the overlay; in the settings'
// language tab the reader picks the middle level; the next simplification asks that level's agent; turned to
// landscape, the popup shows the same level. In English, French and Japanese. Screenshots:
// build-test/screenshots/levels-{en,fr,ja}-{debug,overlay,portrait,landscape-overlay,landscape}.png.

#include "Engine/Core/GameObject.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/Text/TextElement.h"
#include "Scripts/Screens/ResultPageInUse.h"
#include "Scripts/Screens/ScreenResultatManager.h"
#include "Scripts/Tools/CloudService/AI/ApiSender.h"
#include "Scripts/Tools/CloudService/CloudServiceContentStore.h"
#include "Scripts/Tools/Storage/SettingsAccess.h"
#include "Scripts/Tools/Stores/ScreenVars.h"
#include "Support/AiFakeServices.h"
#include "Support/AppRunFixture.h"
#include "Support/PagePhoto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using Corvane::Scripts::Screens::ResultPageInUse;
using Corvane::Scripts::Tools::Storage::SettingsAccess;

const std::string kPasted = "Le matin, la petite ville se réveille doucement sous un ciel clair.";
const std::string kLevels = "PopupSettings/Panel/LanguageScroll/Content/";

// An object a script can wait for: active while the page in use shows an answer.
class AnsweredProbe final : public Engine::Component {
public:
    Engine::GameObject* answered = nullptr;

protected:
    void Update() override
    {
        auto* page = ResultPageInUse::Get();
        answered->SetActive(page && page->apiSender && page->apiSender->isEnhanced);
    }
};

struct SimplificationLevelRunTest : Tests::AppRunFixture {
    std::string PageJpeg() override { return Tests::PhotographedPage("unused", 400, 300, 20); }

    static std::string Shot(const std::string& name)
    {
        fs::create_directories(fs::path(QUILBO_BINARY_DIR) / "screenshots");
        return (fs::path(QUILBO_BINARY_DIR) / "screenshots" / ("levels-" + name + ".png")).string();
    }
    static std::string LevelName()
    {
        auto* page = ResultPageInUse::Get();
        auto* name = page ? page->gameObject()->FindChild(kLevels + "SimplificationLevelSliderCaption/Level") : nullptr;
        return name ? name->GetComponent<Engine::TextElement>()->text() : "";
    }
    // The overlay's first row: a dark pill at the right, under the warning's place (1080 units across the short
    // side), where the reader's black text on white never is; looked at beside its number.
    static void ExpectOverlayRow(const std::string& file)
    {
        auto shot = Engine::Texture2D::LoadPNG(file);
        ASSERT_TRUE(shot) << file;
        const float unit = float(std::min(shot->width(), shot->height())) / 1080;
        const int x = shot->width() - int((24 + 100) * unit), y = int((340 + 28) * unit);
        const auto p = shot->GetPixel32(x, shot->height() - 1 - y);
        EXPECT_TRUE(p.r < 40 && p.b > p.r + 30) << file << ": " << int(p.r) << "," << int(p.g) << "," << int(p.b);
    }
    std::vector<std::string> AgentsAsked() const
    {
        std::vector<std::string> asked;
        for (auto& request : ai.server.Requests()) {
            if (request.path.starts_with("/files/") && request.path != Tests::AiFakeServices::kKeyPath)
                asked.push_back(request.path.substr(7));
        }
        return asked;
    }

    void Run(const std::string& code, const std::string& uiLanguage, const std::string& middleLevel)
    {
        ai.Start();
        environment = ai.Environment(600);
        const std::string debugSwitch = "Screen_Debug/Column/Content/ConfidenceDebugSwitch/Switch";
        std::vector<Segment> segments {
            { "wait 1.5\n"
              "tap Screen_Capture/TopMenu/MenuButton\nframes 5\n"
              "tap Screen_App_Menu/Column/Content/Entries/DebugButton\nframes 5\n"
              "tap " + debugSwitch + "\nframes 10\n"
              "screenshot " + Shot(code + "-debug") + "\n"
              "tap Screen_Debug/TopMenu/BackButton\nframes 3\n"
              "tap Screen_App_Menu/TopMenu/BackButton\nframes 3\n",
                [] {
                    // As the direct Google road leaves it.
                    Corvane::Scripts::Tools::CloudService::CloudServiceContentStore::SaveIntersectingPerBlock({ 2, 0, 5 });
                    auto* probe = Engine::GameObject::Create("LevelProbe")->AddComponent<AnsweredProbe>();
                    probe->answered = probe->gameObject()->AddChild("Answered");
                    probe->answered->SetActive(false);
                } },
            { PasteScript(kPasted) + "screenshot " + Shot(code + "-overlay") + "\n"
                  "tap Screen_Resultat/BottomMenu/SettingsButton\nframes 2\n"
                  "tap Screen_Resultat/PopupSettings/Panel/Tabs/LanguageTab\nframes 2\n"
                  // The middle of the track: level 2 of 0 to 3.
                  "tap Screen_Resultat/" + kLevels + "SimplificationLevelSlider/Handle Slide Area\nframes 3\n"
                  "screenshot " + Shot(code + "-portrait") + "\n",
                [&] {
                    ExpectOverlayRow(Shot(code + "-overlay"));
                    EXPECT_EQ(SettingsAccess::TryGetInt("agentIndex", -1), 2);
                    EXPECT_EQ(LevelName(), middleLevel);
                } },
            { "tap Screen_Resultat/PopupSettings/Panel/Tabs/CloseButton\nframes 2\n"
              "tap Screen_Resultat/BottomMenu/SimplifyButton\n"
              "wait-until-active 20 LevelProbe/Answered\n"
              "tap Screen_Resultat/BottomMenu/SimplifyButton\nframes 2\n"
              "orientation landscape-right\nframes 3\n"
              "expect-active Screen_Resultat_Landscape\n"
              "screenshot " + Shot(code + "-landscape-overlay") + "\n"
              "tap Screen_Resultat_Landscape/BottomMenu/SettingsButton\nframes 2\n"
              "tap Screen_Resultat_Landscape/PopupSettings/Panel/Tabs/LanguageTab\nframes 3\n"
              "screenshot " + Shot(code + "-landscape") + "\n",
                [&] {
                    ExpectOverlayRow(Shot(code + "-landscape-overlay"));
                    ASSERT_FALSE(AgentsAsked().empty());
                    EXPECT_EQ(AgentsAsked().back(), "COG02.json");
                    EXPECT_EQ(LevelName(), middleLevel);
                    auto* page = ResultPageInUse::Get();
                    ASSERT_TRUE(page && page->IsLandscapePage());
                    EXPECT_EQ(page->screenVars->detectedText, kPasted);
                } },
        };
        EXPECT_EQ(RunApp(segments, { { "language", uiLanguage } }), 0);
        ai.Stop();
    }

    Tests::AiFakeServices ai;
};

}

TEST_F(SimplificationLevelRunTest, WithAnEnglishInterfaceTheChosenLevelAsksItsAgent)
{
    Run("en", "English", "Accessible language");
}

TEST_F(SimplificationLevelRunTest, WithAFrenchInterfaceTheChosenLevelAsksItsAgent)
{
    Run("fr", "French", "Langage accessible");
}

TEST_F(SimplificationLevelRunTest, WithAJapaneseInterfaceTheChosenLevelAsksItsAgent)
{
    Run("ja", "Japanese", "読みやすいことば");
}
