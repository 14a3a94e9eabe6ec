// The developer page: the last recognition's confidence as a percentage with a dot, the provider switch, and the
// switch of the result pages' overlay of per-block counts.

#include "SidePages/SidePagesFixture.h"

#include "Scripts/Screens/DebugMenuScreen.h"
#include "Scripts/Tools/CloudService/CloudServiceFactory.h"
#include "Scripts/Tools/Confidence/ConfidenceDebugger.h"
#include "Scripts/UI/CorvaneSwitch.h"

#include <gtest/gtest.h>

#include <locale>
#include <string>
#include <vector>

namespace {

using Corvane::Scripts::Screens::DebugMenuScreen;
using Corvane::Scripts::Tools::CloudService::CloudServiceFactory;

// A locale whose decimal mark is a comma, as a French desktop has.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

struct DebugMenuTest : Tests::SidePagesFixture { };

}

TEST_F(DebugMenuTest, TheConfidenceIsAPercentageWithTwoDecimalsAndADotWhateverTheLocale)
{
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    struct Case {
        float confidence;
        const char* shown;
    };
    for (const Case& c : { Case { 0.8765f, "87.65%" }, Case { 0, "0.00%" }, Case { 1, "100.00%" }, Case { 0.5f, "50.00%" }, Case { 0.00001f, "0.00%" } }) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(DebugMenuScreen::ConfidenceText(c.confidence), c.shown);
    }
    std::locale::global(previous);
}

TEST_F(DebugMenuTest, ThePageShowsTheLastConfidenceEachTimeAndItsButtonsChooseTheProvider)
{
    Tests::CloudService::CloudServiceContentStore::SaveGlobalConfidence(0.8765f);
    OpenMenu();
    Tap("Screen_App_Menu/Column/Content/Entries/DebugButton");
    EXPECT_EQ(TextAt("Screen_Debug/Column/Content/Confidence")->text(), "87.65%");

    Tap("Screen_Debug/Column/Content/AwsButton/Button");
    EXPECT_EQ(ocr->ocrKey, CloudServiceFactory::AWS_TEXTRACT_ID);
    Tap("Screen_Debug/Column/Content/GoogleButton/Button");
    EXPECT_EQ(ocr->ocrKey, CloudServiceFactory::GOOGLE_VISION_ID);

    // Shown again, it shows the confidence of then.
    Tests::CloudService::CloudServiceContentStore::SaveGlobalConfidence(0.25f);
    Tap("Screen_Debug/TopMenu/BackButton");
    Tap("Screen_App_Menu/Column/Content/Entries/DebugButton");
    EXPECT_EQ(TextAt("Screen_Debug/Column/Content/Confidence")->text(), "25.00%");
}

namespace {

// The numbers the overlay of `page` shows, top to bottom.
std::vector<std::string> OverlayRows(Engine::GameObject* page)
{
    std::vector<std::string> rows;
    auto* overlay = page->FindChild("ConfidenceDebugger");
    for (size_t i = 0; overlay && i < overlay->childCount(); ++i) {
        auto* row = overlay->GetChild(i);
        if (!row->activeInHierarchy() || row->isDestroyed())
            continue;
        auto* text = row->GetChild(0) ? row->GetChild(0)->GetComponent<Engine::TextElement>() : nullptr;
        rows.push_back(text ? text->text() : "?");
    }
    return rows;
}

}

TEST_F(DebugMenuTest, TheOverlaySwitchShowsTheBlockCountsOnBothResultPagesAndIsOffAtFirst)
{
    using Rows = std::vector<std::string>;
    auto* portraitPage = Find("Screen_Resultat");
    auto* landscapePage = Find("Screen_Resultat_Landscape");
    auto* overlaySwitch = Find("Screen_Debug/Column/Content/ConfidenceDebugSwitch/Switch")->GetComponent<Corvane::UI::CorvaneSwitch>();
    auto openDebugPage = [&] {
        OpenMenu();
        Tap("Screen_App_Menu/Column/Content/Entries/DebugButton");
    };
    // From the portrait page shown, as turning the device does.
    auto showLandscape = [&] {
        portrait->SwitchFromAngle();
        driver->Step(2);
    };
    // Back from a reading the capture page may ask for a rating, which is not what this test is about.
    store->EditAppData("askForRating", false);
    Tests::CloudService::CloudServiceContentStore::SaveIntersectingPerBlock({ 3, 0, 12 });

    ShowNewText("Le chat dort.");
    EXPECT_EQ(OverlayRows(portraitPage), Rows {}) << "off until the developer turns it on";
    openDebugPage();
    EXPECT_FALSE(overlaySwitch->IsToggled());
    Tap("Screen_Debug/Column/Content/ConfidenceDebugSwitch/Switch");
    EXPECT_TRUE(overlaySwitch->IsToggled());

    ShowNewText("Le chat dort.");
    EXPECT_EQ(OverlayRows(portraitPage), (Rows { "3", "0", "12" }));
    showLandscape();
    EXPECT_EQ(OverlayRows(landscapePage), (Rows { "3", "0", "12" }));
    EXPECT_EQ(OverlayRows(portraitPage), Rows {});
    // Shown again, a page lists the numbers of then, none of before: a recognition that gives no list, none.
    Tests::CloudService::CloudServiceContentStore::SaveIntersectingPerBlock({ 7 });
    ShowNewText("Le chat dort.");
    EXPECT_EQ(OverlayRows(portraitPage), Rows { "7" });
    Tests::CloudService::CloudServiceContentStore::SaveIntersectingPerBlock({});
    showLandscape();
    EXPECT_EQ(OverlayRows(landscapePage), Rows {});
    EXPECT_EQ(OverlayRows(portraitPage), Rows {});

    // Turned off while its page shows, the overlay keeps only its template, hidden.
    Tests::CloudService::CloudServiceContentStore::SaveIntersectingPerBlock({ 5, 6 });
    ShowNewText("Le chat dort.");
    ASSERT_EQ(OverlayRows(portraitPage), (Rows { "5", "6" }));
    auto* debugger = portraitPage->FindChild("ConfidenceDebugger")->GetComponent<Corvane::Scripts::Tools::Confidence::ConfidenceDebugger>();
    debugger->SetEnabled(false);
    driver->Step();
    auto* overlay = portraitPage->FindChild("ConfidenceDebugger");
    ASSERT_EQ(overlay->childCount(), 1u);
    EXPECT_EQ(overlay->GetChild(0)->name(), "ConfidenceDebug");
    EXPECT_FALSE(overlay->GetChild(0)->activeSelf());
    debugger->SetEnabled(true);

    // The switch shows the overlay on, and turns it off on both pages.
    openDebugPage();
    EXPECT_TRUE(overlaySwitch->IsToggled());
    Tap("Screen_Debug/Column/Content/ConfidenceDebugSwitch/Switch");
    EXPECT_FALSE(overlaySwitch->IsToggled());
    Tests::CloudService::CloudServiceContentStore::SaveIntersectingPerBlock({ 5, 6 });
    ShowNewText("Le chat dort.");
    EXPECT_EQ(OverlayRows(portraitPage), Rows {});
    showLandscape();
    EXPECT_EQ(OverlayRows(landscapePage), Rows {});
}
