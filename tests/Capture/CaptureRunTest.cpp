// Scripted headless runs of the whole app against the local services started here: a photo of a printed page
// taken with the picture camera, and a pasted text, each reaching the result page with its text stored.

#include "Support/AppRunFixture.h"
#include "Support/LogCapture.h"
#include "Support/PagePhoto.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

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

TEST_F(CaptureRunTest, AnEditedPhotoIsTurnedCroppedAndMaskedWithTheStrokeUndoneBeforeItIsRecognised)
{
    // Window pixels of the 540 x 960 window (half the layout): the preview and the image area centred at (270, 438),
    // the rotation slider's track from 63 to 477 at y 828, the mode buttons at y 910, the top bar's at y 40.
    Tests::LogCapture log;
    const int status = RunApp("wait 1\n"
                              "tap Screen_Capture/BottomMenu/PhotoButton\n"
                              "frames 2\n"
                              "tap 270 438\n"
                              "expect-active Screen_Edit_Image/Edition/DisplayArea/ImageDisplay/CropFrame\n"
                              "screenshot edit-run-transform.png\n"
                              "# a quarter of the slider from its left end: -90, the image turned a quarter anticlockwise\n"
                              "tap 166 828\n"
                              "# the frame again, its handles on the turned image\n"
                              "tap 105 910\n"
                              "tap 105 910\n"
                              "# the right edge 100 pixels in\n"
                              "drag 516 438 416 438 0.3\n"
                              "tap 435 910\n"
                              "expect-active Screen_Edit_Image/Edition/DisplayArea/ImageDisplay/MaskDisplay\n"
                              "drag 150 438 390 438 0.5\n"
                              "frames 2\n"
                              "screenshot edit-run-mask.png\n"
                              "tap 170 40\n"
                              "tap 461 40\n"
                              "wait-until-active 5 Screen_CaptureProcessing\n"
                              "expect-inactive Screen_Edit_Image\n");
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(sentImage);
    // The 1080 x 1920 photo turned a quarter is 1920 x 1080; the right edge came 200 layout units (390 pixels) in.
    EXPECT_NEAR(sentImage->width(), 1530, 2);
    EXPECT_EQ(sentImage->height(), 1080);
    // The black band above the camera's picture is now at the left; the middle is the photographed page, and the
    // undone stroke left no paint across it.
    EXPECT_EQ(sentImage->GetPixel32(10, 540), Engine::Color32({ 0, 0, 0, 255 }));
    const auto middle = sentImage->GetPixel32(sentImage->width() / 2, 540);
    EXPECT_LT(middle.r, 250);
    EXPECT_GT(middle.r, 60);
}
