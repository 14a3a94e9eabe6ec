// The app menu: its version label, and each entry opening its page (or the tutorial, or the share sheet), every
// side page going back to the menu.

#include "SidePages/SidePagesFixture.h"

#include "Scripts/Managers/AppManager.h"
#include "Scripts/Screens/ScreenAppMenu.h"

#include <gtest/gtest.h>

namespace {

using Corvane::Scripts::Screens::ScreenAppMenu;

// It ends in a slash so that an entry's name can be added directly.
constexpr const char* kMenu = "Screen_App_Menu/Column/Content/Entries/";

struct AppMenuTest : Tests::SidePagesFixture { };

}

TEST_F(AppMenuTest, TheVersionLabelShowsTheBuildNumberInParenthesesUnlessItIsZero)
{
    struct Case {
        int build;
        const char* label;
    };
    // Build 1 stands beside 0 to show that zero alone is left out: 87 gives "(87)", 1 gives "(1)",
    // and 0 gives no parentheses at all.
    for (const Case& c : { Case { 87, "Version 2.4.1(87)" }, Case { 0, "Version 2.4.1" }, Case { 1, "Version 2.4.1(1)" } }) {
        SCOPED_TRACE(c.build);
        // Set before the menu opens, since the label is read from the menu as it then appears.
        Corvane::Scripts::Managers::AppManager::instance->buildNumber = c.build;
        OpenMenu();
        EXPECT_EQ(TextAt("Screen_App_Menu/Column/Content/Version")->text(), c.label);
    }
    // The word is a UI text; the blank after it is the label's own.
    language->SwitchTranslationTo("Japanese");
    // Here the build number is passed as text, and "0" must be left out just like the number.
    EXPECT_EQ(ScreenAppMenu::VersionLabel("2.4.1", "0"), "バージョン 2.4.1");
}

// The pages opened here record no page they came from, yet their back buttons must lead to the
// menu. The menu's own back button is tried once at the end and leads to the capture page.
TEST_F(AppMenuTest, EachEntryOpensItsPageWithNoFromPageAndItsBackButtonReturnsToTheMenu)
{
    struct Case {
        const char* button;
        const char* page;
    };
    const Case cases[] {
        { "LanguageButton", "Screen_Language" },
        { "TermsButton", "Screen_Terms_Of_Use" },
        { "PrivacyButton", "Screen_Privacy_Policy" },
        { "LegalNoticeButton", "Screen_Legal_Notice" },
        { "ContactButton", "Screen_Contact_Us" },
        { "DebugButton", "Screen_Debug" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        OpenMenu();
        Tap(std::string(kMenu) + c.button);
        EXPECT_TRUE(On(c.page));
        EXPECT_FALSE(On("Screen_App_Menu"));
        EXPECT_EQ(Tests::PageRouter::instance->activePageName, c.page);
        EXPECT_EQ(Tests::PageRouter::instance->fromPageName, "");
        Tap(std::string(c.page) + "/TopMenu/BackButton");
        EXPECT_TRUE(On("Screen_App_Menu"));
        EXPECT_FALSE(On(c.page));
    }
    Tap("Screen_App_Menu/TopMenu/BackButton");
    EXPECT_FALSE(On("Screen_App_Menu"));
    EXPECT_EQ(Tests::PageRouter::instance->activePageName, "Screen_Capture");
}

TEST_F(AppMenuTest, WhatsNewComesBackToTheMenuAndTheTutorialOpensOverTheCapturePage)
{
    OpenMenu();
    Tap(std::string(kMenu) + "NewFeaturesButton");
    EXPECT_EQ(Tests::PageRouter::instance->activePageName, "Screen_New_Features");
    // Unlike the entries in the test above, this one does record the menu as the page it came
    // from.
    EXPECT_EQ(Tests::PageRouter::instance->fromPageName, "Screen_App_Menu");

    OpenMenu();
    Tap(std::string(kMenu) + "TutorialButton");
    EXPECT_EQ(Tests::PageRouter::instance->activePageName, "Tutorial_Overlay");
    EXPECT_TRUE(On("Tutorial_Overlay"));
    // The tutorial is laid over the capture page, so both are active together while the menu is
    // gone.
    EXPECT_TRUE(On("Screen_Capture"));
    EXPECT_FALSE(On("Screen_App_Menu"));
}

TEST_F(AppMenuTest, ShareHandsTheAppLinkWithItsTranslatedMessageToTheShareSheet)
{
    OpenMenu();
    Tap(std::string(kMenu) + "ShareButton");
    // The sheet's record is read after a frame has run, not directly after the tap.
    driver->Step();
    ASSERT_EQ(sheet->shared.size(), 1u);
    EXPECT_EQ(sheet->shared[0].request.url, "https://example.org/quilbo");
    EXPECT_EQ(sheet->shared[0].request.text, "Read with Quilbo");
    // A link and a message are shared, with no file attached.
    EXPECT_TRUE(sheet->shared[0].request.file.empty());
    EXPECT_TRUE(On("Screen_App_Menu")) << "the menu stays";
}

TEST_F(AppMenuTest, RateStartsTheRatingPromptWhichSaysSoWhenNoStorePageIsConfigured)
{
    OpenMenu();
    Tap(std::string(kMenu) + "RateButton");
    // With no store page configured nothing may be opened; the reader gets the notice instead. The
    // tap also leaves askForRating off.
    EXPECT_TRUE(opener->opened.empty());
    EXPECT_TRUE(On("StoreUnavailable"));
    EXPECT_FALSE(store->GetBoolAppDataValueFromKey("askForRating"));
}
