// The top bar of a result page reading a PDF, as a reader sees it, portrait and landscape, in French and in
// English: back, the page row (previous, the page field, "/ 3", next), the page-view and share buttons, each a touch
// target inside the bar, none over another, every text within its box; and the full-screen page view under the
// bar. Written to
// build-test/screenshots/pdfnav-LANG-SHAPE.png and pdfnav-LANG-SHAPE-view.png.

#include "Result/PdfNavigationFixture.h"

#include "Engine/Text/TextElement.h"
#include "Engine/UI/RectTransform.h"
#include "Support/Screenshot.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using namespace Tests;

namespace {

struct PdfNavigationScreenshotTest : PdfNavigationFixture {
    // The control's rectangle in window pixels (y from the bottom, as the canvas has it).
    static Engine::Rect WindowRect(Engine::GameObject* object)
    {
        auto* rect = Engine::UI::RectTransform::Of(object);
        const Engine::Vector2 a = rect->TransformPoint({ rect->rect().x, rect->rect().y });
        const Engine::Vector2 b = rect->TransformPoint({ rect->rect().x + rect->rect().width, rect->rect().y + rect->rect().height });
        return { std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y) };
    }
    static bool Overlap(const Engine::Rect& a, const Engine::Rect& b)
    {
        return a.x < b.x + b.width - 0.5f && b.x < a.x + a.width - 0.5f && a.y < b.y + b.height - 0.5f && b.y < a.y + a.height - 0.5f;
    }
};

}

TEST_F(PdfNavigationScreenshotTest, TheTopBarsPageNavigationPortraitAndLandscapeInFrenchAndEnglish)
{
    Store(1, "Page un");
    Recognised(2, "La page deux du livre.");
    for (const char* uiLanguage : { "French", "English" }) {
        language->SwitchTranslationTo(uiLanguage);
        const std::string code = std::string(uiLanguage) == "French" ? "fr" : "en";
        for (const bool landscape : { false, true }) {
            SCOPED_TRACE(std::string(uiLanguage) + (landscape ? " landscape" : " portrait"));
            window->Resize(landscape ? 960 : 540, landscape ? 540 : 960);
            driver->Step(3);
            const std::string page = landscape ? "Screen_Resultat_Landscape" : "Screen_Resultat";
            ASSERT_TRUE(On(page.c_str()));
            auto shot = WriteScreenshot(*ui, "pdfnav-" + code + (landscape ? "-landscape" : "-portrait"));
            ASSERT_TRUE(shot);

            const std::string bar = page + "/TopMenu";
            const Engine::Rect barRect = WindowRect(Find(bar));
            const float scale = float(window->Width()) / (landscape ? 1920.0f : 1080.0f);
            std::vector<std::pair<std::string, Engine::Rect>> controls;
            for (const char* control : { "BackButton", "PdfNavigator/PrevButton", "PdfNavigator/PageInput", "PdfNavigator/NextButton", "PageViewButton", "ShareButton" }) {
                auto* object = Find(bar + "/" + control);
                ASSERT_TRUE(object && object->activeInHierarchy()) << control;
                const Engine::Rect r = WindowRect(object);
                EXPECT_GE(r.height / scale, 132 - 0.5f) << control;
                EXPECT_GE(r.width / scale, 132 - 0.5f) << control;
                EXPECT_GE(r.x, barRect.x - 0.5f) << control;
                EXPECT_LE(r.x + r.width, barRect.x + barRect.width + 0.5f) << control;
                for (const auto& [other, otherRect] : controls)
                    EXPECT_FALSE(Overlap(r, otherRect)) << control << " over " << other;
                controls.emplace_back(control, r);
            }
            // The texts fit their boxes: the caption of the page-view button, the page number and the count.
            for (const char* text : { "PageViewButton/Caption", "PdfNavigator/PageInput/Text", "PdfNavigator/TotalPages" }) {
                auto* element = Find(bar + "/" + text)->GetComponent<Engine::TextElement>();
                EXPECT_LE(element->preferredWidth(), Engine::UI::RectTransform::Of(element->gameObject())->rect().width) << text;
            }
            EXPECT_EQ(Find(bar + "/PdfNavigator/PageInput/Text")->GetComponent<Engine::TextElement>()->text(), "2");
            // The page number is dark on its white field, in the middle of the dark bar.
            const Engine::Rect field = WindowRect(Find(bar + "/PdfNavigator/PageInput"));
            const auto fieldPixel = PixelFromTop(*shot, int(field.x + 6), window->Height() - int(field.y + field.height / 2));
            EXPECT_EQ(fieldPixel, (Engine::Color32 { 255, 255, 255, 255 }));

            // The page view covers the text, not the bar: its button stays there to close it.
            Tap(bar + "/PageViewButton");
            driver->Step(2);
            auto view = WriteScreenshot(*ui, "pdfnav-" + code + (landscape ? "-landscape" : "-portrait") + "-view");
            ASSERT_TRUE(view);
            EXPECT_EQ(PixelFromTop(*view, window->Width() / 2 + 40, 4), (Engine::Color32 { 0x02, 0x11, 0x40, 255 }));
            EXPECT_TRUE(On((page + "/PdfViewArea/PdfViewer/FullScreen").c_str()));
            // The page in its own shape, within the panel.
            const Engine::Rect full = WindowRect(Find(page + "/PdfViewArea/PdfViewer/FullScreen"));
            const Engine::Rect panel = WindowRect(Find(page + "/PdfViewArea/PdfViewer"));
            EXPECT_LE(full.width, panel.width + 0.5f);
            EXPECT_NEAR(full.width / full.height, 595.0f / 842.0f, 0.02f);
            Tap(bar + "/PageViewButton");
            EXPECT_FALSE(On((page + "/PdfViewArea/PdfViewer").c_str()));
        }
    }
}
