// Scripted headless runs of the whole app against the local services started here: a photo of a printed page
// taken with the picture camera, and a pasted text, each reaching the result page with its text stored.

#include "Capture/AppRunFixture.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using Corvane::Scripts::Tools::CloudService::CloudServiceContentStore;

const char* const kParagraph = "Le matin, la petite ville se réveille doucement.\n"
                               "Les boulangers ouvrent leurs portes et l'odeur\n"
                               "du pain chaud se répand dans les rues calmes.";

struct CaptureRunTest : Tests::AppRunFixture {
    std::string PageJpeg() override { return Tests::PhotographedPage(kParagraph, 900, 700, 30); }
};


}

TEST_F(CaptureRunTest, APhotoOfAPrintedPageIsReadAndReachesTheResultPage)
{
    Tests::LogCapture log;
    const int status = RunApp("wait 1\n"
                              "expect-active Screen_Capture/CameraView\n"
                              "tap Screen_Capture/BottomMenu/PhotoButton\n"
                              "expect-active Screen_Edit_Image\n"
                              "wait-until-active 5 Screen_CaptureProcessing\n"
                              "wait-until-active 90 Screen_Resultat\n"
                              "expect-inactive Screen_Edit_Image\n");
    EXPECT_EQ(status, 0);
    EXPECT_NE(text.find("boulangers"), std::string::npos) << text;
    EXPECT_NE(text.find("ville"), std::string::npos) << text;
    EXPECT_GT(confidence, 0.5);
    ASSERT_FALSE(languages.empty());
    EXPECT_EQ(languages.front(), "fr");
}

TEST_F(CaptureRunTest, APastedTextIsIdentifiedAndReachesTheResultPage)
{
    Tests::LogCapture log;
    const int status = RunApp("wait 1.5\n"
                              "clipboard Les enfants courent vers l'école en riant pendant que le soleil se lève.\n"
                              "frames 2\n"
                              "tap Screen_Capture/BottomMenu/PasteButton\n"
                              "wait-until-active 5 Screen_CaptureProcessing\n"
                              "wait-until-active 30 Screen_Resultat\n");
    EXPECT_EQ(status, 0);
    EXPECT_NE(text.find("enfants courent"), std::string::npos) << text;
    EXPECT_DOUBLE_EQ(confidence, 1);
}
