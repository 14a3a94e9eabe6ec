#include "Widgets/ReadingScrollScene.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Engine;
using namespace Engine::UI;

namespace {

const Color kPage = Color::FromBytes(0x0F, 0x29, 0x7C);
const Color kBand = Color::FromBytes(0xFF, 0xE8, 0x8C);

bool Near(Color32 a, Color b)
{
    const Color32 c = b.ToColor32();
    return std::abs(a.r - c.r) <= 3 && std::abs(a.g - c.g) <= 3 && std::abs(a.b - c.b) <= 3;
}

}

// Screen 1080 x 1920, one layout unit a pixel: the view spans rows 460 to 1460 and columns 140 to 940.
TEST(ScrollScreenshotTest, ALongTextDraggedByAFingerScrollsWithItsMarksLayer)
{
    Tests::ReadingScrollScene s;
    s.scene.canvas->gameObject()->AddComponent<Image>()->SetColor(kPage);
    auto* marks = s.AddLayer("Marks", { 800, 6000 }); // drawn under the text
    TextElement* text = s.AddText(Tests::ReadingScrollScene::Words(400), 44);
    text->SetMargin({ 30, 20, 30, 20 });
    s.scroll->SetContents({ text->rectTransform(), marks });
    s.scroll->SetHorizontal(false);
    s.scene.driver.Step(2);
    ASSERT_GT(text->textInfo().lineCount, 30);

    // A reading band behind line 14, as the marks layer draws one.
    const TextLineInfo& line = text->textInfo().lineInfo[14];
    auto* band = RectTransform::Create("Band", marks);
    band->SetAnchors({ 0.5f, 1 }, { 0.5f, 1 });
    band->SetSizeDelta({ 800, line.ascender - line.descender });
    band->SetAnchoredPosition({ 0, (line.ascender + line.descender) / 2 });
    band->gameObject()->AddComponent<Image>()->SetColor(kBand);
    s.scene.driver.Step();
    const float bandBefore = band->TransformPoint({ 0, 0 }).y;
    ASSERT_LT(bandBefore, s.ViewBottom()); // below the view before the drag

    // The finger pushes the text up, rests, and lifts.
    s.scene.Press({ 540, 600 });
    for (int i = 1; i <= 14; ++i)
        s.scene.MoveTo({ 540, 600 + 50.0f * i });
    s.scene.driver.Step(15);
    s.scene.Release({ 540, 1300 });
    s.scene.driver.RunFor(2);
    ASSERT_EQ(s.scroll->velocity(), Vector2 {});
    const Vector2 bandCentre = band->TransformPoint({ 0, 0 });
    EXPECT_GT(bandCentre.y, bandBefore + 600);
    EXPECT_EQ(marks->anchoredPosition().y, text->rectTransform()->anchoredPosition().y);

    const auto dir = std::filesystem::path(QUILBO_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    auto shot = s.scene.Draw();
    EXPECT_TRUE(shot->EncodeToPNG((dir / "scroll-dragged.png").string()));

    ASSERT_GT(bandCentre.y, 470);
    ASSERT_LT(bandCentre.y, 1450);
    // The band shows in the text's left margin, where it moved with the text; outside the view the text is cut.
    EXPECT_TRUE(Near(shot->GetPixel32(140 + 10, int(bandCentre.y)), kBand));
    EXPECT_TRUE(Near(shot->GetPixel32(540, 1460 + 40), kPage));
    EXPECT_TRUE(Near(shot->GetPixel32(540, 460 - 40), kPage));
}
