/*
 * Checks text elements inside a scene: how a change marks an element, how a canvas update or a
 * forced one lays it out, and what then reaches the screen. AddText places an element with known
 * fonts, size and colour. Tests change it through its setters, draw the scene or force an update,
 * and match the character boxes in textInfo with pixels, using ScreenOf and InkedIn to go from
 * local space to the screen. A setter alone leaves textInfo as it was, so an update has to come
 * before the new values are read.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/CanvasGroup.h"
#include "Text/TextFonts.h"
#include "UI/UITestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Engine;
using Tests::TextFonts;

namespace {

// Screen 540 x 960 for the 1080 x 1920 reference: one layout unit is half a pixel.
class TextElementTest : public ::testing::Test {
protected:
    TextElement* AddText(const char* name, Vector2 center, Vector2 size, UI::RectTransform* parent = nullptr)
    {
        auto* text = scene.Add(name, center, size, parent)->gameObject()->AddComponent<TextElement>();
        text->SetFontRegistry(TextFonts::Registry());
        text->SetFont(TextFonts::Andika);
        text->SetDefaultFont(TextFonts::Quicksand);
        text->SetFontSize(60);
        text->SetColor(Color::black());
        return text;
    }

    // Screen pixel (columns from the left, rows from the bottom) of a point of the text's local space.
    static Vector2 ScreenOf(const TextElement& text, Vector2 local)
    {
        return text.rectTransform()->TransformPoint({ local.x, local.y });
    }

    // Pixels of the drawn screen inside a character's box that are clearly inked.
    static std::vector<Color32> InkedIn(const Texture2D& screen, const TextElement& text, const TextCharacterInfo& c)
    {
        // Rotation can swap the two corners, so the bounds take the min and max of both. Rounding
        // outwards keeps pixels that the box covers only in part. The threshold looks at the
        // lowest channel, so pure red or blue ink counts as well as black.
        Vector2 a = ScreenOf(text, c.bottomLeft), b = ScreenOf(text, c.topRight);
        std::vector<Color32> out;
        for (int y = static_cast<int>(std::floor(std::min(a.y, b.y))); y < static_cast<int>(std::ceil(std::max(a.y, b.y))); ++y)
            for (int x = static_cast<int>(std::floor(std::min(a.x, b.x))); x < static_cast<int>(std::ceil(std::max(a.x, b.x))); ++x) {
                Color32 p = screen.GetPixel32(x, y);
                if (std::min({ p.r, p.g, p.b }) < 160)
                    out.push_back(p);
            }
        return out;
    }

    Tests::UITestScene scene;
};

}

TEST_F(TextElementTest, TheCanvasUpdateLaysADirtyTextOutAndTheElementDrawsIt)
{
    TextElement* text = AddText("Text", { 0, 0 }, { 800, 300 });
    text->SetText("Bonjour <b>le</b> monde");
    EXPECT_TRUE(text->havePropertiesChanged());
    EXPECT_EQ(text->textInfo().characterCount, 0); // nothing laid out before the canvas update
    auto screen = scene.Draw();
    // Held by reference: the checks after ForceMeshUpdate read the new layout through it.
    const TextInfo& info = text->textInfo();
    ASSERT_EQ(info.characterCount, 16);
    EXPECT_FALSE(text->havePropertiesChanged());
    for (const TextCharacterInfo& c : info.characterInfo) {
        if (c.isVisible) {
            EXPECT_FALSE(InkedIn(*screen, *text, c).empty()) << static_cast<char>(c.character);
        }
    }
    // The text starts at the rectangle's top-left corner (screen pixels 70, 555).
    Vector2 topLeft = ScreenOf(*text, { info.lineInfo[0].left, info.lineInfo[0].ascender });
    EXPECT_NEAR(topLeft.x, 70, 0.01);
    EXPECT_NEAR(topLeft.y, 555, 0.01);

    // A setter marks; the next update lays the new text out; ForceMeshUpdate does it at once.
    text->SetText("Au revoir");
    EXPECT_EQ(text->textInfo().characterCount, 16);
    UI::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(text->textInfo().characterCount, 9);
    float height = info.lineInfo[0].ascender - info.lineInfo[0].descender;
    text->SetFontSize(30);
    text->ForceMeshUpdate();
    EXPECT_NEAR(info.lineInfo[0].ascender - info.lineInfo[0].descender, height / 2, 1e-3);
    EXPECT_FALSE(text->havePropertiesChanged());
}

TEST_F(TextElementTest, ALinkIsFoundUnderAScreenPoint)
{
    TextElement* text = AddText("Text", { 0, 0 }, { 800, 300 });
    text->SetText("<link=\"TTC-0\">Le </link><link=\"TTC-1\">chat</link>");
    text->ForceMeshUpdate();
    const auto& c = text->textInfo().characterInfo;
    // Reads the transform when called, so it gives a character's new place once the element has
    // been rotated and scaled.
    auto centre = [&](int i) {
        return ScreenOf(*text, { (c[i].bottomLeft.x + c[i].topRight.x) / 2, (c[i].bottomLeft.y + c[i].topRight.y) / 2 });
    };
    EXPECT_EQ(text->FindIntersectingLink(centre(0)), 0);
    EXPECT_EQ(text->FindIntersectingLink(centre(4)), 1);
    // The rectangle covers x 70 to 470 and y 405 to 555, so this point lies well outside it.
    EXPECT_EQ(text->FindIntersectingLink({ 5, 5 }), -1);

    // The element's own rotation and scale are followed.
    text->rectTransform()->SetLocalEulerAngles({ 0, 0, 180 });
    text->rectTransform()->SetLocalScale({ 2, 2, 1 });
    EXPECT_EQ(text->FindIntersectingLink(centre(4)), 1);
}

TEST_F(TextElementTest, VertexColoursAreRedrawnWithoutANewLayoutAndTheColourAndAlphaTint)
{
    TextElement* text = AddText("Text", { 0, 0 }, { 600, 300 });
    text->SetFontSize(120);
    text->SetText("HH");
    auto screen = scene.Draw();
    uint64_t layouts = text->textLayout().LayoutCount();
    const TextInfo& info = text->textInfo();
    for (Color32 p : InkedIn(*screen, *text, info.characterInfo[0]))
        EXPECT_LT(p.r, 160);

    // Entry 0 belongs to the first character. UpdateVertexData has the changed colours drawn, and
    // the layout count must not move.
    text->VertexColors()[0] = CharacterColors::Uniform({ 1, 0, 0, 1 });
    text->UpdateVertexData();
    screen = scene.Draw();
    EXPECT_EQ(text->textLayout().LayoutCount(), layouts);
    auto red = InkedIn(*screen, *text, info.characterInfo[0]);
    ASSERT_FALSE(red.empty());
    // Red over white keeps red high and lowers green and blue by equal amounts, on antialiased
    // edges too, hence the test that they match.
    for (Color32 p : red)
        EXPECT_TRUE(p.r > 200 && p.g == p.b) << int(p.r) << "," << int(p.g) << "," << int(p.b);
    for (Color32 p : InkedIn(*screen, *text, info.characterInfo[1]))
        EXPECT_LT(p.r, 160);

    // The graphic's colour is the text's colour (a new layout paints it), and a canvas group's alpha fades it.
    text->SetColor(Color(0, 0, 1, 1));
    screen = scene.Draw();
    for (Color32 p : InkedIn(*screen, *text, info.characterInfo[0]))
        EXPECT_GT(p.b, p.r + 60);
    text->gameObject()->AddComponent<UI::CanvasGroup>()->SetAlpha(0.5f);
    screen = scene.Draw();
    // Finds the largest drop of red below white. Solid blue ink has no red, so at alpha 0.5 over
    // white it leaves 127.5, a drop of about 128. Alpha applied twice would give a drop of only
    // about 64.
    int reddest = 0;
    for (const TextCharacterInfo& c : info.characterInfo) {
        Vector2 a = ScreenOf(*text, c.bottomLeft), b = ScreenOf(*text, c.topRight);
        for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y)
            for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x)
                reddest = std::max(reddest, 255 - screen->GetPixel32(x, y).r);
    }
    EXPECT_NEAR(reddest, 128, 4);
}

TEST_F(TextElementTest, PreferredSizeFollowsTheTextAndTheWidth)
{
    TextElement* text = AddText("Text", { 0, 0 }, { 400, 100 });
    text->SetText("Un texte assez long pour passer sur plusieurs lignes dans un cadre étroit.");
    // A width far beyond the text's own keeps it on one line, which gives the height of a single
    // line to measure against.
    float oneLine = text->GetPreferredValues(100000).y;
    EXPECT_GT(text->preferredWidth(), 400);
    EXPECT_GT(text->preferredHeight(), 2.5f * oneLine);
    // Margins run left, top, right, bottom, so the preferred height grows by 20 + 30 = 50.
    text->SetMargin({ 10, 20, 10, 30 });
    EXPECT_NEAR(text->GetPreferredValues(100000).y, oneLine + 50, 0.01);
    // The rendered size comes from the last layout, so one has to be made first. Lines now have
    // 400 - 10 - 10 = 380 units.
    text->ForceMeshUpdate();
    EXPECT_GT(text->GetRenderedValues().y, 2.5f * oneLine);
}
