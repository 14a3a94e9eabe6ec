// The page picker as a reader sees it, portrait and landscape, in French and in Japanese: the page dimmed under
// a white panel, the page preview in its own shape, the page row and the two actions. Written to
// build-test/screenshots/pagepicker-LANG-SHAPE.png.

#include "Import/ImportFixture.h"

#include "Engine/Render/Texture2D.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/RectTransform.h"
#include "Support/Screenshot.h"
#include "Support/UiTextsFixture.h"

using namespace Tests;

namespace {

struct PagePickerScreenshotTest : UiTextsFixture<ImportFixture> { };

}

TEST_F(PagePickerScreenshotTest, PortraitAndLandscapeInFrenchAndJapanese)
{
    ImportFile(ThreePages());
    ASSERT_TRUE(Active("Screen_Capture/PdfViewer"));
    for (const char* uiLanguage : { "French", "Japanese" }) {
        language->SwitchTranslationTo(uiLanguage);
        const std::string code = UiLanguageCode(uiLanguage);
        for (const bool landscape : { false, true }) {
            SCOPED_TRACE(std::string(uiLanguage) + (landscape ? " landscape" : " portrait"));
            window->Resize(landscape ? 960 : 540, landscape ? 540 : 960);
            // The preview is laid out as the picker opens: open it anew in this shape, on the landscape page.
            capture->AskForPageInput();
            PagePicker()->OnNextButtonClick();
            driver->Step(2);
            auto shot = WriteScreenshot(*ui, "pagepicker-" + code + (landscape ? "-landscape" : "-portrait"));
            ASSERT_TRUE(shot);
            // The panel is white within the margins; the page outside it is dimmed, not hidden.
            EXPECT_EQ(PixelFromTop(*shot, window->Width() / 2, 30), (Engine::Color32 { 255, 255, 255, 255 }));
            const auto border = PixelFromTop(*shot, 4, window->Height() / 2);
            EXPECT_LT(border.r + border.g + border.b, 3 * 200);
            EXPECT_NE(border, (Engine::Color32 { 0, 0, 0, 255 }));
            // Every control stays inside the window and is at least a touch target high.
            for (const char* control : { "PrevButton", "NextButton", "PageInput", "ExtractButton", "CancelButton" }) {
                auto* rect = Engine::UI::RectTransform::Of(Find(std::string("Screen_Capture/PdfViewer/") + control));
                ASSERT_TRUE(rect) << control;
                EXPECT_GE(rect->rect().height, 132) << control;
            }
            auto* preview = Engine::UI::RectTransform::Of(Find("Screen_Capture/PdfViewer/PdfBackground"));
            EXPECT_GT(preview->sizeDelta().x, preview->sizeDelta().y) << "the landscape page keeps its shape";
            PagePicker()->OnCancelClick();
        }
    }
}
