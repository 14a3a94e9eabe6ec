/*
 * Runs the page that presents new features, from its opening to its last tap, and compares what it
 * shows with fixed expectations. It is opened either directly through PageRouter or by a
 * NewFeatureScreenLauncher that compares the stored application version with the running one. Each
 * tap on the button moves to the next of three tips, and the third tap closes the page and returns
 * to the page it was opened from. The driver has to be stepped after an opening before the page is
 * examined. The last test also checks pixels of the drawn page in both orientations.
 */
#include "Capture/CaptureFixture.h"

#include "Engine/Text/TextElement.h"
#include "Scripts/Tools/AppVersion/AppVersionManager.h"
#include "Scripts/Tools/NewFeature/NewFeatureScreenLauncher.h"
#include "Scripts/Tools/NewFeature/ScreenNewVersionFeatures.h"
#include "Support/Screenshot.h"
#include "Support/UiTextsFixture.h"

#include <string>
#include <vector>

using namespace Tests;
using Corvane::Scripts::Tools::AppVersion::AppVersionManager;
using Corvane::Scripts::Tools::NewFeature::NewFeatureScreenLauncher;
using Corvane::Scripts::Tools::NewFeature::ScreenNewVersionFeatures;

namespace {

// Pixels are compared with these colours exactly, without tolerance, so sample points must lie on
// flat colour and not on a blended edge.
const Engine::Color32 kPrimary { 0x0F, 0x29, 0x7C, 255 };
const Engine::Color32 kWhite { 255, 255, 255, 255 };

struct NewFeaturesPageTest : UiTextsFixture<CaptureFixture> {
    void SetUp() override
    {
        // The base builds the scene that Find searches, so it must run first. The two pointers set
        // below are borrowed from that scene and are fetched anew for each test.
        UiTextsFixture::SetUp();
        page = Find("Screen_New_Features");
        screen = page->GetComponent<ScreenNewVersionFeatures>();
    }
    void TearDown() override
    {
        // The version query is static, so a test's fake version would otherwise stay in force for
        // the next test.
        AppVersionManager::SetCurrentVersionQuery(nullptr);
        UiTextsFixture::TearDown();
    }

    // Paths start below Tips. The object and its text component are used unchecked, so a path must
    // name an existing text element.
    std::string Text(const std::string& path) const { return Find("Screen_New_Features/Tips/" + path)->GetComponent<Engine::TextElement>()->text(); }
    // Takes the parents into account: an element counts as hidden when the page or a group above
    // it is off, even if its own flag is on.
    bool Shown(const std::string& path) const { return Find("Screen_New_Features/Tips/" + path)->activeInHierarchy(); }
    // The illustrations shown, by name.
    std::vector<std::string> ShownIllustrations() const
    {
        // Reads each child's own flag, in child order. Returning all the names lets a test see
        // that the previous illustration was switched off as well as that the new one is on.
        std::vector<std::string> names;
        auto* illustrations = Find("Screen_New_Features/Tips/Illustrations");
        for (size_t i = 0; i < illustrations->childCount(); ++i)
            if (illustrations->GetChild(i)->activeSelf())
                names.push_back(illustrations->GetChild(i)->name());
        return names;
    }
    // Whether a pixel of the row between x0 and x1 is of the primary colour (the button's thin rim).
    static bool AnyPrimary(const Engine::Texture2D& shot, int x0, int x1, int yFromTop)
    {
        // Both ends are included. A span is searched because the rim is too thin to rely on one
        // exact column.
        for (int x = x0; x <= x1; ++x)
            if (PixelFromTop(shot, x, yFromTop) == kPrimary)
                return true;
        return false;
    }
    void TapNext() { Tap("Screen_New_Features/Tips/NextPageButton"); }

    Engine::GameObject* page = nullptr;
    ScreenNewVersionFeatures* screen = nullptr;
};

}

TEST_F(NewFeaturesPageTest, EachTipInTurnThenTheCloseButtonGoesBackAndAShowingStartsAgainAtTheFirst)
{
    // The expected titles and labels below are the English ones, so the language is set before the
    // page opens.
    language->SwitchTranslationTo("English");
    // The second name is the page to go back to, which the check after the last tap confirms.
    PageRouter::instance->LaunchScreen("Screen_New_Features", "Screen_App_Menu");
    driver->Step();
    ASSERT_TRUE(page->activeSelf());

    struct Tip {
        const char* illustration;
        const char* title;
        const char* button;
        bool iconChip;
    };
    const std::vector<Tip> tips {
        { "illustration-pdf", "Read the pages of a PDF", "Next feature", true },
        { "illustration-simplify", "Make a text simpler", "Next feature", true },
        { "illustration-word", "Start reading at a word", "Close", false },
    };
    for (size_t i = 0; i < tips.size(); ++i) {
        SCOPED_TRACE(tips[i].title);
        EXPECT_EQ(screen->currentFeatureIndex, int(i));
        EXPECT_EQ(ShownIllustrations(), std::vector<std::string> { tips[i].illustration });
        EXPECT_EQ(Text("Title"), tips[i].title);
        EXPECT_EQ(Text("NextPageButton/Label"), tips[i].button);
        EXPECT_EQ(Shown("ChipIcon"), tips[i].iconChip);
        // The two chips exclude each other: a tip shows either the icon chip or the other one.
        EXPECT_EQ(Shown("Chip"), !tips[i].iconChip);
        // True for i = 2 of 3. The last tip swaps the bordered button for the plain one, and its
        // label says that the tap will close the page.
        const bool last = i + 1 == tips.size();
        EXPECT_EQ(Shown("NextPageButton/Plain"), last);
        EXPECT_EQ(Shown("NextPageButton/Border"), !last);
        TapNext();
    }
    EXPECT_FALSE(page->activeSelf());
    EXPECT_EQ(PageRouter::instance->activePageName, "Screen_App_Menu");

    PageRouter::instance->LaunchScreen("Screen_New_Features", "Screen_App_Menu");
    driver->Step();
    // The same component served the first showing and was left on its last tip, so the index has
    // to be reset by the opening.
    EXPECT_EQ(screen->currentFeatureIndex, 0);
    EXPECT_EQ(ShownIllustrations(), std::vector<std::string> { "illustration-pdf" });
    EXPECT_EQ(Text("NextPageButton/Label"), "Next feature");
}

TEST_F(NewFeaturesPageTest, AfterAnUpgradeThePagesShowOnceOverTheCapturePageAndNotAtTheNextStart)
{
    // From 2.3.1 to 2.4.0 the second number changes, which counts as an upgrade. The stored and
    // the running version must both be in place before the launcher takes its first step.
    store->EditAppData("applicationVersion", "2.3.1");
    AppVersionManager::SetCurrentVersionQuery([] { return std::string("2.4.0"); });
    // As the app is laid out: the launcher starts before the app manager makes its opening request.
    Engine::GameObject::Create("NewFeatureScreenLauncher")->AddComponent<NewFeatureScreenLauncher>();
    driver->Step();
    // The new version is stored before the page has been shown, which is what keeps a later start
    // from opening it again.
    EXPECT_EQ(store->GetStringAppDataValueFromKey("applicationVersion"), "2.4.0");
    ShowCapturePage();
    driver->Step();

    EXPECT_TRUE(page->activeSelf());
    EXPECT_TRUE(capturePage->activeSelf());
    // The tips lie over the capture page, which stays active, and closing them has to lead back
    // there.
    EXPECT_EQ(PageRouter::instance->fromPageName, "Screen_Capture");
    // Two taps move through the tips and the third closes the page.
    for (int i = 0; i < 3; ++i)
        TapNext();
    EXPECT_FALSE(page->activeSelf());
    EXPECT_EQ(PageRouter::instance->activePageName, "Screen_Capture");

    // The next start of the same version.
    Engine::GameObject::Create("NewFeatureScreenLauncher")->AddComponent<NewFeatureScreenLauncher>();
    // Stored and running version are now both 2.4.0, so this launcher finds no upgrade.
    driver->Step();
    ShowCapturePage();
    // Runs on for a while instead of one step, so that a late opening would be caught.
    driver->RunFor(1);
    EXPECT_FALSE(page->activeSelf());
}

TEST_F(NewFeaturesPageTest, WithoutAnUpgradeNothingOpens)
{
    // 2.4 and 2.4.9 agree in their first two numbers; a change in the third alone does not open
    // the page.
    store->EditAppData("applicationVersion", "2.4");
    AppVersionManager::SetCurrentVersionQuery([] { return std::string("2.4.9"); });
    Engine::GameObject::Create("NewFeatureScreenLauncher")->AddComponent<NewFeatureScreenLauncher>();
    driver->Step();
    ShowCapturePage();
    driver->RunFor(1);
    EXPECT_FALSE(page->activeSelf());
    EXPECT_TRUE(capturePage->activeSelf());
}

TEST_F(NewFeaturesPageTest, PortraitAndLandscapeInEnglishFrenchAndJapanese)
{
    for (const char* uiLanguage : { "English", "French", "Japanese" }) {
        language->SwitchTranslationTo(uiLanguage);
        const std::string code = UiLanguageCode(uiLanguage);
        for (const bool landscape : { false, true }) {
            // The size is set before the opening, so each round lays the page out for its
            // orientation. Three languages, two orientations and three tips make 18 screenshots.
            window->Resize(landscape ? 960 : 540, landscape ? 540 : 960);
            PageRouter::instance->LaunchScreen("Screen_New_Features", "Screen_App_Menu");
            driver->Step();
            // Read after the resize: 270 and 480 in portrait, 480 and 270 in landscape. Samples
            // are offsets from this middle, so the same numbers serve both orientations.
            const int centreX = window->Width() / 2, centreY = window->Height() / 2;
            for (int tip = 0; tip < 3; ++tip) {
                const std::string name = "whats-new-" + code + "-" + (landscape ? "landscape" : "portrait") + "-" + std::to_string(tip + 1);
                SCOPED_TRACE(name);
                driver->Step(2);
                auto shot = WriteScreenshot(*ui, name);
                // The image is dereferenced below, so the test stops here if none was made.
                ASSERT_TRUE(shot);
                // Reference units are halved on this window: the button's centre is 200 under the middle, its
                // rim 140 to the side; the filled button of the last tip is primary in its middle too.
                EXPECT_TRUE(AnyPrimary(*shot, centreX - 146, centreX - 134, centreY + 200));
                // In portrait this is column 150, inside the rim searched in columns 124 to 136.
                // It is white on the first two tips and primary on the third.
                EXPECT_EQ(PixelFromTop(*shot, centreX - 120, centreY + 200), tip == 2 ? kPrimary : kWhite);
                // The illustration's disc round its sheet, 110 over the middle.
                EXPECT_NE(PixelFromTop(*shot, centreX - 78, centreY - 110), kWhite);
                TapNext();
            }
            // The third tap has closed the page, so the next round opens it afresh at the first
            // tip.
            EXPECT_FALSE(page->activeSelf());
        }
    }
}
