// The settings popup in the whole app, run headless from scripts against the local services started here: a
// pasted paragraph reaches the result page, the reader opens the popup, taps a font, raises the size and the
// letter spacing, turns the gradient on, adds the group "b d" and closes the popup; the page's text is laid out
// anew with those values, and the landscape page shows them too. Screenshots before and after, in portrait and
// landscape, with a French and a Japanese interface.

#include "Capture/AppRunFixture.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Scripts/Screens/ResultPageInUse.h"
#include "Scripts/Screens/ScreenResultatManager.h"
#include "Scripts/Tools/Rendering/GradientColoring.h"
#include "Scripts/Tools/Rendering/RenderedTextManager.h"
#include "Scripts/Tools/Storage/SettingsAccess.h"
#include "Scripts/Tools/Stores/ScreenVars.h"
#include "Support/Screenshot.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using Corvane::Scripts::Screens::ResultPageInUse;
using Corvane::Scripts::Screens::ScreenResultatManager;
using Corvane::Scripts::Tools::Storage::SettingsAccess;

// The paragraph holds many b's and d's, so adding the group "b d" later has letters to mark. It is
// also the exact text the page must still report as detected at the end.
const char* const kParagraph = "The baker's dog sleeps by the old door while the bread bakes, and the children "
                               "build a boat of driftwood down by the bridge before dinner.";

// The path from the popup down to its scrolled controls. It ends in a slash so that a control's
// name can follow directly. The close button lies under Panel/Tabs instead and is addressed
// without it.
constexpr const char* kContent = "Panel/Scroll/Content/";

struct PopupSettingsRunTest : Tests::AppRunFixture {
    // The text under test arrives by paste, so the picture the fixture asks for carries nothing
    // but a placeholder word.
    std::string PageJpeg() override { return Tests::PhotographedPage("unused", 400, 300, 20); }

    static std::string Shot(const std::string& name)
    {
        return Tests::ScreenshotPath("settings-" + name);
    }

    static std::string Paste() { return PasteScript(kParagraph); }

    // The page is a parameter because the portrait and landscape pages each have a PopupSettings
    // child of their own.
    static std::string InPopup(const std::string& page, const std::string& path) { return page + "/PopupSettings/" + path; }

    // The page shows the reader's new choices: laid out again with them, not only stored.
    static void ExpectChosenValues(ScreenResultatManager* page)
    {
        // ASSERT_NE ends this helper alone, not the lambda that called it. It stands first because
        // the next line follows the pointer.
        ASSERT_NE(page, nullptr);
        const Engine::TextElement& text = *page->detectedTextUI;
        // The script sets neither number directly: 50 and 60 are what one tap on each slider gives
        // in this layout. Expect to adjust them, and the stored values checked further down, if a
        // slider's range or place changes.
        EXPECT_EQ(text.fontSize(), 50);
        EXPECT_EQ(text.characterSpacing(), 60);
        // rfind with start position 0 can match at index 0 alone, so a result of 0 means "begins
        // with". If the tag is absent or stands later in the text, the result is npos and the
        // check fails. The doubled backslash is a single one in the text.
        EXPECT_EQ(text.text().rfind("<font=\"Atkinson Hyperlegible\\Atkinson Hyperlegible\">", 0), 0u) << text.text();
        EXPECT_NE(Corvane::Scripts::Tools::Rendering::RenderedTextManager::instance->adaptedText.find("<style=confusion:"), std::string::npos);
        EXPECT_TRUE(text.gameObject()->GetComponent<Corvane::Scripts::UI::GradientColoring>()->enabled());
        // The settings change how the text is drawn and must leave the detected text itself alone:
        // no font tag or mark may find its way into it.
        EXPECT_EQ(page->screenVars->detectedText, kParagraph);
    }
};

}

// RunApp gets a list of steps, a script paired with a lambda that checks the state the script led
// to. The steps build on one another: the first records the starting values, the second changes
// them in the portrait popup, and the third turns the device and expects the same values there.
TEST_F(PopupSettingsRunTest, TheReadersChoicesInThePopupLayTheResultTextOutAnewInBothShapes)
{
    const std::string page = "Screen_Resultat";
    // Declared outside the steps because the first lambda fills them and the second compares
    // against them. Both capture by reference, so these must outlive the RunApp call.
    float sizeBefore = 0, spacingBefore = 0;
    const int status = RunApp({
        { Paste() + "screenshot " + Shot("fr-portrait-before") + "\n",
            [&] {
                auto* shown = ResultPageInUse::Get();
                ASSERT_TRUE(shown && !shown->IsLandscapePage());
                sizeBefore = shown->detectedTextUI->fontSize();
                spacingBefore = shown->detectedTextUI->characterSpacing();
                // Starting without a group makes the later check meaningful: whatever is stored
                // then comes from the one cell tapped.
                EXPECT_EQ(SettingsAccess::TryGetString("confusion"), "");
            } },
        { "tap " + page + "/BottomMenu/SettingsButton\n"
          "frames 2\n"
          "expect-active " + page + "/PopupSettings\n"
          "screenshot " + Shot("fr-portrait-popup") + "\n"
          "tap " + InPopup(page, kContent) + "FontDropdown\n"
          "frames 2\n"
          "tap " + InPopup(page, kContent) + "FontDropdown/Dropdown List/Viewport/Content/Item 1: <font=\"Atkinson Hyperlegible\\Atkinson Hyperlegible\">Atkinson Hyperlegible\n"
          "frames 2\n"
          "tap " + InPopup(page, kContent) + "FontSizeSlider\n"
          "tap " + InPopup(page, kContent) + "CharSpacingSlider\n"
          "tap " + InPopup(page, kContent) + "RedGradientButton\n"
          // The confusion letters lie under the panel's fold: swiped up into sight first.
          "drag 270 800 270 450 0.5\n"
          "frames 20\n"
          "tap " + InPopup(page, kContent) + "ConfusionCells/ConfusionCell 0\n"
          "frames 2\n"
          "screenshot " + Shot("fr-portrait-popup-after") + "\n"
          "tap " + InPopup(page, "Panel/Tabs/CloseButton") + "\n"
          "frames 3\n"
          "expect-inactive " + page + "/PopupSettings\n"
          "screenshot " + Shot("fr-portrait-after") + "\n",
            [&] {
                auto* shown = ResultPageInUse::Get();
                // These two checks show that the taps really moved the sliders. Without them,
                // defaults that happened to be 50 and 60 would let the exact checks pass with
                // nothing changed.
                EXPECT_NE(shown->detectedTextUI->fontSize(), sizeBefore);
                EXPECT_NE(shown->detectedTextUI->characterSpacing(), spacingBefore);
                ExpectChosenValues(shown);
                // The blank in front is expected. A tapped cell's group is put after the stored
                // text with a blank between, and here that text was empty, so "" and "b d" give "
                // b d".
                EXPECT_EQ(SettingsAccess::TryGetString("confusion"), " b d");
                EXPECT_EQ(SettingsAccess::TryGetInt("fontSize"), 50);
                EXPECT_EQ(SettingsAccess::TryGetInt("charSpacing"), 60);
                EXPECT_TRUE(SettingsAccess::TryGetBool("gradientColorEnabled"));
            } },
        { "orientation landscape-right\n"
          "frames 3\n"
          "expect-active Screen_Resultat_Landscape\n"
          "screenshot " + Shot("fr-landscape-after") + "\n"
          "tap Screen_Resultat_Landscape/BottomMenu/SettingsButton\n"
          "frames 2\n"
          "expect-active Screen_Resultat_Landscape/PopupSettings\n"
          "screenshot " + Shot("fr-landscape-popup") + "\n",
            [&] {
                // The page is asked for again, since turning the device puts another page in use.
                // Its popup was opened but no control in it was touched, so the values found here
                // must have come over from the portrait page.
                auto* shown = ResultPageInUse::Get();
                ASSERT_TRUE(shown && shown->IsLandscapePage());
                ExpectChosenValues(shown);
            } },
    });
    EXPECT_EQ(status, 0);
}

// The whole journey is one script with a single check at its end, so the lambda sees just the
// final landscape state. The states between are covered by the expect-active commands and the
// screenshots. The device turns to the left here, while the other test turns it to the right.
TEST_F(PopupSettingsRunTest, WithAJapaneseInterfaceThePopupOpensOnBothPages)
{
    const int status = RunApp({ { Paste() + "screenshot " + Shot("ja-portrait-before") + "\n"
                                            "tap Screen_Resultat/BottomMenu/SettingsButton\n"
                                            "frames 2\n"
                                            "expect-active Screen_Resultat/PopupSettings\n"
                                            "screenshot " + Shot("ja-portrait-popup") + "\n"
                                            "tap Screen_Resultat/PopupSettings/Panel/Scroll/Content/FontSizeSlider\n"
                                            "tap Screen_Resultat/PopupSettings/Panel/Tabs/CloseButton\n"
                                            "frames 2\n"
                                            "orientation landscape-left\n"
                                            "frames 3\n"
                                            "tap Screen_Resultat_Landscape/BottomMenu/SettingsButton\n"
                                            "frames 2\n"
                                            "expect-active Screen_Resultat_Landscape/PopupSettings\n"
                                            "screenshot " + Shot("ja-landscape-popup") + "\n",
                                    [&] {
                                        auto* shown = ResultPageInUse::Get();
                                        ASSERT_TRUE(shown && shown->IsLandscapePage());
                                        // The size slider was tapped in the portrait popup, and 50
                                        // is read from the landscape page, so this also shows the
                                        // setting crossing over under a Japanese interface.
                                        EXPECT_EQ(shown->detectedTextUI->fontSize(), 50);
                                    } } },
        { { "language", "Japanese" } });
    EXPECT_EQ(status, 0);
}
