// The recognition-quality warning end to end: the whole app run headless from scripts against the local services,
// with an English and with a French interface. A photographed page, out of focus, is still read but with less
// certainty: the result page shows its words under the coloured warning, a tap opens the information page (in
// portrait and in landscape), and its retake goes back to the capture page. A sharp photo of the same page shows
// no warning. Screenshots of the warning and its page in both shapes and both languages.

#include "Engine/Core/GameObject.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/Text/RichText.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Managers/OCRManager.h"
#include "Scripts/Screens/ResultPageInUse.h"
#include "Scripts/Screens/ScreenResultatManager.h"
#include "Scripts/Tools/CloudService/CloudServiceContentStore.h"
#include "Scripts/Tools/Confidence/ConfidenceManager.h"
#include "Scripts/Tools/Translation/LanguageManager.h"
#include "Support/AppRunFixture.h"
#include "Support/PagePhoto.h"
#include "Support/ParagraphMatch.h"
#include "Support/Screenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <utility>

namespace {

namespace fs = std::filesystem;
using Corvane::Scripts::Screens::ResultPageInUse;
using Corvane::Scripts::Screens::ScreenResultatManager;
using Corvane::Scripts::Tools::CloudService::CloudServiceContentStore;
using Corvane::Scripts::Tools::Confidence::ConfidenceManager;
using Corvane::Scripts::Tools::Translation::LanguageManager;

const char* const kFrenchPage = Tests::kPrintedFrenchPage;

// Out of focus by 4 pixels on the 1400 x 1000 photo, then brightened: the local services read it at about 0.87,
// most words right. At 3 pixels the recogniser is as sure as for a sharp page; at 5 it misreads most words; without
// the stretch the soft strokes fall under the page's threshold and no line is found. Lines 18 pixels further apart
// than the font's keep the blur from merging them.
constexpr Tests::PageShot kOutOfFocus { 18, 4, 165, 250 };
constexpr Tests::PageShot kSharp { 18, 0, 0, 255 };

struct ConfidenceRunTest : Tests::AppRunFixture {
    Tests::PageShot shot = kOutOfFocus;
    std::string PageJpeg() override { return Tests::PhotographedPage(kFrenchPage, 1400, 1000, 30, shot); }

    static constexpr const char* kPhotoRoad = "wait 1\n"
                                              "tap Screen_Capture/BottomMenu/PhotoButton\n"
                                              "expect-active Screen_Edit_Image\n"
                                              "wait-until-active 5 Screen_CaptureProcessing\n"
                                              "wait-until-active 60 Screen_Resultat\n"
                                              "frames 3\n";

    static std::string ScreenshotPath(const std::string& name)
    {
        return Tests::ScreenshotPath("confidence-run-" + name);
    }

    static std::string Shown(ScreenResultatManager& page)
    {
        return Engine::RichText::Unescape(Engine::RichText::ShownText(page.detectedTextUI->text()));
    }

    // The share of an object's box on the screenshot that has the colour (the window's pixels, y up like the world).
    static double ShareInColour(const std::string& file, Engine::GameObject* object, Engine::Color colour)
    {
        auto shot = Engine::Texture2D::LoadPNG(file);
        auto* rect = object ? Engine::UI::RectTransform::Of(object) : nullptr;
        EXPECT_TRUE(shot && rect) << file;
        if (!shot || !rect)
            return 0;
        const auto corners = rect->GetWorldCorners();
        const int left = std::max(0, int(corners[0].x) + 1), right = std::min(shot->width(), int(corners[2].x) - 1);
        const int bottom = std::max(0, int(corners[0].y) + 1), top = std::min(shot->height(), int(corners[2].y) - 1);
        const Engine::Color32 wanted = colour.ToColor32();
        int inColour = 0, all = 0;
        for (int y = bottom; y < top; ++y)
            for (int x = left; x < right; ++x) {
                const Engine::Color32 p = shot->GetPixel32(x, y);
                inColour += std::abs(p.r - wanted.r) < 16 && std::abs(p.g - wanted.g) < 16 && std::abs(p.b - wanted.b) < 16;
                ++all;
            }
        return all ? double(inColour) / all : 0;
    }

    static std::string Title(const ConfidenceManager& warning)
    {
        return warning.confidencePageBanner->gameObject()->GetChild(0)->GetComponent<Engine::TextElement>()->text();
    }
};

struct SharpPageRunTest : ConfidenceRunTest {
    SharpPageRunTest() { shot = kSharp; }
};

}

TEST_F(ConfidenceRunTest, ABlurredPhotoIsShownUnderTheWarningWhosePageExplainsAndRetakesInBothShapes)
{
    for (const auto& [language, code] : { std::pair { "English", "en" }, std::pair { "French", "fr" } }) {
        SCOPED_TRACE(language);
        const std::string shot = std::string(code) + "-";
        // The warning's colour and title follow the level the services gave.
        Engine::Color colour;
        const char* title = nullptr;
        const int status = RunApp({
            { kPhotoRoad + std::string("expect-active Screen_Resultat/ConfidencePopup\n"
                                       "screenshot ") + ScreenshotPath(shot + "portrait-pill") + "\n",
                [&] {
                    auto* page = ResultPageInUse::Get();
                    ASSERT_TRUE(page && !page->IsLandscapePage() && page->confidenceManager);
                    ConfidenceManager& warning = *page->confidenceManager;
                    const float read = CloudServiceContentStore::globalConfidence;
                    EXPECT_GT(read, 0);
                    EXPECT_LT(read, ConfidenceManager::kWarningThreshold);
                    EXPECT_FLOAT_EQ(warning.currentConfidence, read);
                    // Still read: most of the page's words are on the page, in order.
                    EXPECT_GE(Tests::ShareOfWordsInOrder(kFrenchPage, Shown(*page)), 0.6) << Shown(*page);
                    const bool medium = read >= ConfidenceManager::kMediumThreshold;
                    colour = medium ? warning.mediumQualityColor : warning.badQualityColor;
                    title = medium ? ConfidenceManager::kMediumTitle : ConfidenceManager::kLowTitle;
                    EXPECT_GT(ShareInColour(ScreenshotPath(shot + "portrait-pill"), warning.confidencePopup.get(), colour), 0.5);
                    const std::string pill = warning.confidencePopup->GetChild(0)->GetComponent<Engine::TextElement>()->text();
                    EXPECT_EQ(pill == ConfidenceManager::kPopupText, std::string(code) == "en") << pill;
                } },
            { "tap Screen_Resultat/ConfidencePopup\n"
              "frames 2\n"
              "expect-active Screen_Resultat/ConfidencePage\n"
              "screenshot " + ScreenshotPath(shot + "portrait-page") + "\n",
                [&] {
                    ConfidenceManager& warning = *ResultPageInUse::Get()->confidenceManager;
                    EXPECT_EQ(Title(warning), LanguageManager::GetText(title));
                    EXPECT_EQ(warning.retakeButton->text(), LanguageManager::GetText(ConfidenceManager::kRetakePicture));
                    EXPECT_GT(ShareInColour(ScreenshotPath(shot + "portrait-page"), warning.confidencePageBanner->gameObject(), colour), 0.5);
                } },
            // Continue goes back to the text, the warning still on it; the landscape page warns in its turn.
            { "tap Screen_Resultat/ConfidencePage/ContinueButton\n"
              "frames 2\n"
              "expect-inactive Screen_Resultat/ConfidencePage\n"
              "expect-active Screen_Resultat/ConfidencePopup\n"
              "orientation landscape-right\n"
              "frames 3\n"
              "expect-active Screen_Resultat_Landscape/ConfidencePopup\n"
              "screenshot " + ScreenshotPath(shot + "landscape-pill") + "\n"
              "tap Screen_Resultat_Landscape/ConfidencePopup\n"
              "frames 2\n"
              "expect-active Screen_Resultat_Landscape/ConfidencePage\n"
              "screenshot " + ScreenshotPath(shot + "landscape-page") + "\n",
                [&] {
                    auto* page = ResultPageInUse::Get();
                    ASSERT_TRUE(page && page->IsLandscapePage());
                    ConfidenceManager& warning = *page->confidenceManager;
                    EXPECT_GT(ShareInColour(ScreenshotPath(shot + "landscape-pill"), warning.confidencePopup.get(), colour), 0.5);
                    EXPECT_GT(ShareInColour(ScreenshotPath(shot + "landscape-page"), warning.confidencePageBanner->gameObject(), colour), 0.5);
                } },
            // Back in portrait the warning shows again; its retake leaves the result for the camera, the photo dropped.
            { "orientation portrait\n"
              "frames 3\n"
              "expect-inactive Screen_Resultat_Landscape\n"
              "expect-active Screen_Resultat/ConfidencePopup\n"
              "expect-inactive Screen_Resultat/ConfidencePage\n"
              "tap Screen_Resultat/ConfidencePopup\n"
              "frames 2\n"
              "tap Screen_Resultat/ConfidencePage/RetakeButton\n"
              "frames 3\n"
              "expect-active Screen_Capture/CameraView\n"
              "expect-inactive Screen_Resultat\n",
                [&] {
                    EXPECT_FALSE(Corvane::Scripts::Managers::OCRManager::instance->_loadedTexture);
                } },
        },
            { { "language", language } });
        EXPECT_EQ(status, 0);
    }
}

TEST_F(SharpPageRunTest, ASharpPhotoOfTheSamePageShowsNoWarning)
{
    const int status = RunApp({ { kPhotoRoad + std::string("expect-inactive Screen_Resultat/ConfidencePopup\n"),
                                    [&] {
                                        auto* page = ResultPageInUse::Get();
                                        ASSERT_TRUE(page && page->confidenceManager);
                                        EXPECT_GE(CloudServiceContentStore::globalConfidence, ConfidenceManager::kWarningThreshold);
                                        EXPECT_GE(Tests::ShareOfWordsInOrder(kFrenchPage, Shown(*page)), 0.95) << Shown(*page);
                                    } } },
        { { "language", "English" } });
    EXPECT_EQ(status, 0);
}
