#include "Capture/CaptureFixture.h"

#include "Engine/Render/Texture2D.h"
#include "Support/Screenshot.h"
#include "Support/UiTextsFixture.h"

#include <filesystem>

using namespace Tests;

namespace {

const Engine::Color32 kWhite { 255, 255, 255, 255 };
const Engine::Color32 kDark { 2, 17, 64, 255 };

struct CaptureScreenshotTest : UiTextsFixture<CaptureFixture> {
    // The page as a person sees it, written to build-test/screenshots/capture-NAME.png and read back.
    std::shared_ptr<Engine::Texture2D> Shot(const std::string& name)
    {
        driver->Step(2);
        return WriteScreenshot(*ui, "capture-" + name);
    }

    static Engine::Color32 At(const Engine::Texture2D& shot, int x, int yFromTop) { return PixelFromTop(shot, x, yFromTop); }
    // Pixels brighter than `level` on all channels in a square around a point.
    static int Bright(const Engine::Texture2D& shot, int x, int yFromTop, int half, int level = 200)
    {
        int count = 0;
        for (int dy = -half; dy <= half; ++dy)
            for (int dx = -half; dx <= half; ++dx) {
                const auto p = At(shot, x + dx, yFromTop + dy);
                count += p.r > level && p.g > level && p.b > level;
            }
        return count;
    }

    // A photographed page: light paper.
    static Platform::CameraFrame Paper() { return Frame(640, 480, 214, 210, 200); }
};

}

TEST_F(CaptureScreenshotTest, PortraitAndLandscapeOnlineAndOfflineInFrenchAndJapanese)
{
    for (const char* uiLanguage : { "French", "Japanese" }) {
        language->SwitchTranslationTo(uiLanguage);
        const std::string code = UiLanguageCode(uiLanguage);
        for (const bool landscape : { false, true }) {
            window->Resize(landscape ? 960 : 540, landscape ? 540 : 960);
            camera->frames.push_back(Paper());
            capturePage->SetActive(false);
            ShowCapturePage();
            driver->RunFor(1.2);
            const std::string shape = landscape ? "landscape" : "portrait";
            // The photo button sits 60 pixels above the bottom edge, in the middle; the gallery icon 68 pixels in.
            const int centreX = window->Width() / 2, photoY = window->Height() - 60, galleryY = window->Height() - 68;
            for (const bool isOnline : { true, false }) {
                SCOPED_TRACE(std::string(uiLanguage) + " " + shape + (isOnline ? " online" : " offline"));
                online = isOnline;
                auto shot = Shot(code + "-" + shape + (isOnline ? "-online" : "-offline"));
                ASSERT_TRUE(shot);
                EXPECT_EQ(At(*shot, 4, window->Height() - 4), kDark); // the bottom bar
                if (isOnline) {
                    // The photo button's white disc around its camera, the gallery icon in full white.
                    EXPECT_EQ(At(*shot, centreX + 40, photoY), kWhite);
                    EXPECT_EQ(At(*shot, centreX, photoY - 50), kWhite);
                    const auto glyph = At(*shot, centreX, photoY); // the camera, in primary
                    EXPECT_LT(glyph.r, 60);
                    EXPECT_GT(glyph.b, 100);
                    EXPECT_GT(Bright(*shot, 68, galleryY, 18), 40);
                } else {
                    // The dimmed stand-in (white at 40 % over the bar) and a dimmed gallery icon.
                    const auto disc = At(*shot, centreX + 40, photoY);
                    EXPECT_NEAR(disc.r, 103, 4);
                    EXPECT_NEAR(disc.b, 140, 4);
                    EXPECT_EQ(Bright(*shot, 68, galleryY, 18), 0);
                }
            }
            online = true;
        }
    }
}
