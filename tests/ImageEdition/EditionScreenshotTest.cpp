// The editor as a person sees it, in each mode, portrait and landscape, in French and Japanese: written to
// build-test/screenshots/edit-*.png and checked where the handles, the slider and the buttons must be.

#include "ImageEdition/EditionFixture.h"

#include "Engine/UI/Slider.h"
#include "Scripts/Tools/ImageEdition/MaskStrokeDisplay.h"
#include "Support/Screenshot.h"
#include "Support/UiTextsFixture.h"

#include <gtest/gtest.h>

namespace {

using Tests::EditionFixture;

const Engine::Color32 kWhite { 255, 255, 255, 255 };

// The helpers turn layout rectangles into pixels of the written picture, so the checks sample
// where a control really is and hold no fixed coordinates. That lets the same checks serve both
// window shapes.
class EditionScreenshotTest : public Tests::UiTextsFixture<EditionFixture> {
protected:
    // A printed page on a grey table: paper with three dark lines.
    static std::shared_ptr<Engine::Texture2D> Page()
    {
        auto picture = std::make_shared<Engine::Texture2D>(900, 1200, Engine::Color::FromBytes(110, 112, 118));
        for (int y = 100; y < 1100; ++y)
            for (int x = 80; x < 820; ++x)
                picture->SetPixel32(x, y, { 246, 244, 236, 255 });
        // The dark lines start at rows 800, 680 and 560 and are 30 rows thick. The middle row,
        // 600, falls between two of them and is plain paper, which the mask check relies on when
        // it samples the centre.
        for (int line = 0; line < 3; ++line)
            for (int y = 800 - 120 * line; y < 830 - 120 * line; ++y)
                for (int x = 140; x < 760; ++x)
                    picture->SetPixel32(x, y, { 30, 30, 34, 255 });
        picture->Apply();
        return picture;
    }

    std::shared_ptr<Engine::Texture2D> Shot(const std::string& name)
    {
        // Two frames run first, so that what the caller has just changed is laid out and drawn
        // before the picture is written. Callers assert the returned pointer before sampling it.
        driver->Step(2);
        return Tests::WriteScreenshot(*ui, "edit-" + name);
    }

    // Window pixel of an object's centre (from the top-left corner, as the picture shows it), and its size.
    Engine::Vector2 WindowPoint(const std::string& path) const
    {
        auto* rect = Engine::UI::RectTransform::Of(Find(path));
        const Engine::Vector2 p = rect->TransformPoint(rect->rect().center());
        // Layout y grows upwards while the picture is read from the top, so y is flipped: in a
        // window 960 high, y = 0 becomes row 959.
        return { p.x, float(window->Height()) - 1 - p.y };
    }
    Engine::Vector2 WindowSize(const std::string& path) const
    {
        auto* rect = Engine::UI::RectTransform::Of(Find(path));
        // Both corners are transformed before subtracting, so the size is in window pixels with
        // the canvas scale included, not in layout units.
        return rect->TransformPoint(rect->rect().max()) - rect->TransformPoint(rect->rect().min());
    }
    static Engine::Color32 At(const Engine::Texture2D& shot, Engine::Vector2 p) { return Tests::PixelFromTop(shot, int(p.x), int(p.y)); }
    bool Inside(Engine::Vector2 p) const { return p.x >= 0 && p.y >= 0 && p.x < float(window->Width()) && p.y < float(window->Height()); }
};

}

TEST_F(EditionScreenshotTest, EveryModePortraitAndLandscapeInFrenchAndJapanese)
{
    const std::string editor = "Screen_Edit_Image/Edition/";
    for (const char* uiLanguage : { "French", "Japanese" }) {
        language->SwitchTranslationTo(uiLanguage);
        const std::string code = Tests::UiLanguageCode(uiLanguage);
        for (const bool landscape : { false, true }) {
            const std::string shape = landscape ? "landscape" : "portrait";
            SCOPED_TRACE(code + " " + shape);
            // The window takes its new shape before the picture is given, so the preview and the
            // editor are fitted to that shape.
            window->Resize(landscape ? 960 : 540, landscape ? 540 : 960);
            driver->Step(2);
            Preview(Page());
            // Together with the two frames of the shot this makes 22, well before the preview
            // starts sliding out on frame 46 and the edit ends by itself on frame 60. A much
            // longer wait would leave no preview to tap.
            driver->Step(20);
            ASSERT_TRUE(Shot(code + "-" + shape + "-preview"));
            edition->OnPreviewClick();

            // Transform: the frame's corner handles on the image's corners, all on screen and finger-sized.
            auto shot = Shot(code + "-" + shape + "-transform");
            ASSERT_TRUE(shot);
            for (const char* handle : { "TopLeft", "TopRight", "BottomLeft", "BottomRight", "MiddleRight" }) {
                const std::string path = editor + "DisplayArea/ImageDisplay/CropFrame/" + handle;
                const auto centre = WindowPoint(path);
                EXPECT_TRUE(Inside(centre)) << handle;
                EXPECT_EQ(At(*shot, centre), kWhite) << handle;
                // The handle must be at least 132 layout units wide. Both shapes are at half scale
                // (540 / 1080 and 960 / 1920), so that is 66 window pixels, less one for rounding.
                EXPECT_GE(WindowSize(path).x, 132 * float(window->Width()) / (landscape ? 1920 : 1080) - 1) << handle;
            }
            EXPECT_EQ(At(*shot, WindowPoint(editor + "ToolPanel/RotationSlider/Handle Slide Area/Handle")), kWhite);

            edition->OnBrightnessClick();
            edition->brightnessSlider->SetValue(1.4f);
            shot = Shot(code + "-" + shape + "-brightness");
            ASSERT_TRUE(shot);
            EXPECT_FALSE(Find(editor + "DisplayArea/ImageDisplay/CropFrame")->activeInHierarchy());
            // The handle's place is read after the slider has moved to 1.4, so the sampled point
            // follows the new value.
            EXPECT_EQ(At(*shot, WindowPoint(editor + "ToolPanel/BrightnessSlider/Handle Slide Area/Handle")), kWhite);

            // Mask: a stroke under way across the page's lines.
            edition->OnMaskClick();
            auto* mask = edition->maskDisplay.get();
            auto* rect = mask->rectTransform();
            Engine::UI::PointerEventData finger;
            // The stroke starts a third of the width left of the centre and moves a twelfth per
            // step: step 4 is exactly at the centre, sampled below, and step 8 ends a third to the
            // right.
            finger.position = rect->TransformPoint({ -rect->rect().width / 3, 0 });
            mask->OnPointerDown(finger);
            for (int step = 1; step <= 8; ++step) {
                finger.position = rect->TransformPoint({ -rect->rect().width / 3 + rect->rect().width / 12 * float(step), 0 });
                mask->OnDrag(finger);
                driver->Step();
            }
            // The shot comes before the finger is lifted, so it shows the stroke still being drawn
            // and not the finished mask.
            shot = Shot(code + "-" + shape + "-mask");
            ASSERT_TRUE(shot);
            const auto stroke = At(*shot, WindowPoint(editor + "DisplayArea/ImageDisplay/MaskDisplay"));
            // The two limits together rule out an unpainted centre: bare paper has red 246 and
            // fails the second, a dark line has green 30 and fails the first.
            EXPECT_GT(stroke.g, 200);
            EXPECT_LT(stroke.r, 200); // the accent over the paper
            const auto info = WindowPoint(editor + "MaskingInfo");
            EXPECT_TRUE(Inside(info));
            // Window points count from the top, so a smaller y is higher: the hint must be above
            // the image's top edge, which is its centre less half its height.
            EXPECT_LT(info.y, WindowPoint(editor + "DisplayArea/ImageDisplay").y - WindowSize(editor + "DisplayArea/ImageDisplay").y / 2);
            mask->OnPointerUp(finger);
            driver->Step(2);
            // Hiding the page resets the editor, so the next shape or language starts from a fresh
            // preview.
            editPage->SetActive(false);
        }
    }
}
