// The developer page: the last recognition's confidence as a percentage with a dot, and the provider switch.

#include "SidePages/SidePagesFixture.h"

#include "Scripts/Screens/DebugMenuScreen.h"
#include "Scripts/Tools/CloudService/CloudServiceFactory.h"

#include <gtest/gtest.h>

#include <locale>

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
