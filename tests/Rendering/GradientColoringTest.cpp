/*
 * Checks the colours that the line gradient gives to letters. Lines follow a cycle of four between
 * two colours of the asset and a neutral one, black on a light background and white on a dark one.
 * One test calls the colour calculation directly; the others show a text, step the driver so that
 * the gradient can paint, and read the vertex colours back. They cover rebuilt text, a dark
 * background, right-to-left lines and the gradient being turned off.
 */
#include "Rendering/AdaptedTextScene.h"

#include "Scripts/Tools/Rendering/AppGradientAssets.h"

#include <gtest/gtest.h>

using Corvane::Scripts::UI::GradientColoring;
using Engine::Color;

namespace {

// Long enough to give more than three lines at a width of 600, which the check of the cycle
// requires.
const char* const kText = "Le petit garçon regardait par la fenêtre de sa chambre pendant que la pluie tombait doucement "
                          "sur les toits de la ville. Sa grand-mère lui avait promis qu'ils iraient au bord de la mer dès que "
                          "le beau temps reviendrait.";

// The tolerance absorbs float rounding and is far below one step of an 8-bit channel, about 0.004.
// Alpha is not compared.
bool Near(Color a, Color b) { return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f; }

class GradientColoringTest : public ::testing::Test {
protected:
    GradientColoringTest()
    {
        page.store->EditAppData("gradientColorEnabled", true);
        page.store->EditAppData("gradientColorName", "Red");
        // The first asset built has to be the one saved as "Red" above, since the tests compare
        // the page's colours with it.
        red = Corvane::Scripts::Tools::Rendering::AppGradientAssets::Build().front();
    }

    // Every line starts with the colour its place in the four-line cycle gives, on the side it is read from.
    void ExpectLinesFollowTheCycle(const Engine::VertexGradient& gradient, Color neutral)
    {
        const Color starts[4] = { gradient.topLeft, neutral, gradient.topRight, neutral };
        const auto& info = page.text->textInfo();
        auto colors = page.text->VertexColors();
        ASSERT_GT(info.lineCount, 3);
        for (int i = 0; i < info.lineCount; ++i) {
            const auto& line = info.lineInfo[i];
            int c = line.firstCharacterIndex;
            // The start colour is read from a visible character, so spaces at the start of a line
            // are passed over; a line with nothing visible fails the assertion below.
            while (c <= line.lastCharacterIndex && !info.characterInfo[c].isVisible)
                ++c;
            ASSERT_LE(c, line.lastCharacterIndex);
            // The first letter read lies at the right end of a right-to-left line, so its
            // right-hand corner carries the start colour.
            const Color start = page.text->isRightToLeftText() ? colors[c].topRight : colors[c].bottomLeft;
            EXPECT_TRUE(Near(start, starts[i % 4])) << "line " << i;
        }
    }

    Tests::AdaptedTextScene page { { 600, 1700 } };
    Corvane::UI::CustomGradiant::CustomGradiantScriptableObject red;
};

}

TEST_F(GradientColoringTest, RunsAreTheFourLineCycleBetweenTheAssetsColoursAndNeutral)
{
    const Engine::VertexGradient g = red.lightGradiant;
    const Color n = Color::black();
    struct Case {
        int line;
        Color start, end;
    } cases[] = { { 0, g.topLeft, n }, { 1, n, g.topRight }, { 2, g.topRight, n }, { 3, n, g.topLeft }, { 4, g.topLeft, n } };
    for (const auto& c : cases) {
        auto steps = GradientColoring::GetStepsForLine(c.line, g, n, 5);
        ASSERT_EQ(steps.size(), 5u);
        EXPECT_TRUE(Near(steps.front(), c.start)) << c.line;
        EXPECT_TRUE(Near(steps.back(), c.end)) << c.line;
        EXPECT_TRUE(Near(steps[2], Color::Lerp(c.start, c.end, 0.5f))) << c.line;
    }
    // A line of one character takes the start colour.
    auto single = GradientColoring::GetGradients(g.topLeft, n, 1);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_TRUE(Near(single[0], g.topLeft));
}

// The gradient follows the lines, and follows them again after the text is rebuilt at a new size.
TEST_F(GradientColoringTest, ColoursFollowTheLinesAfterARebuildWithANewSize)
{
    page.Show(kText, { 3 });
    page.scene.driver.Step(2);
    ExpectLinesFollowTheCycle(red.lightGradiant, Color::black());
    const int lines = page.text->textInfo().lineCount;

    page.text->SetFontSize(45);
    page.Show(kText, { 4 });
    page.scene.driver.Step(2);
    // More lines than before proves that the breaks have moved, so colours left over from the old
    // layout would not fit.
    EXPECT_GT(page.text->textInfo().lineCount, lines);
    ExpectLinesFollowTheCycle(red.lightGradiant, Color::black());

    // Speech moving on rebuilds nothing; a rebuild during speech is painted over again all the same.
    page.Show(kText, { 5 });
    page.text->SetLineSpacing(80);
    // The mesh is rebuilt at once with the new spacing, and a single frame has to be enough to
    // paint the gradient over it again.
    page.text->ForceMeshUpdate();
    page.scene.driver.Step();
    ExpectLinesFollowTheCycle(red.lightGradiant, Color::black());
}

TEST_F(GradientColoringTest, ADarkBackgroundTakesTheDarkGradientAndWhite)
{
    page.store->EditAppData("backgroundIsDark", true);
    page.Show(kText);
    page.scene.driver.Step(2);
    ExpectLinesFollowTheCycle(red.darkGradiant, Color::white());
}

TEST_F(GradientColoringTest, RightToLeftLinesStartOnTheRight)
{
    // Direction and alignment are set before Show, so the text is laid out from the right when it
    // is first built.
    page.text->SetDirection(Engine::TextDirection::RightToLeft);
    page.text->SetHorizontalAlignment(Engine::HorizontalAlignment::Right);
    page.Show("שלום עולם טוב מאוד היום הזה שלום עולם טוב מאוד היום הזה שלום עולם טוב מאוד היום הזה שלום עולם טוב מאוד היום הזה",
        { -1 }, Tests::TextFonts::Hebrew);
    page.scene.driver.Step(2);
    ExpectLinesFollowTheCycle(red.lightGradiant, Color::black());
}

// Turned off, the gradient gives every letter the reader's colour back and forgets the chosen gradient.
TEST_F(GradientColoringTest, TurnedOffTheTextTakesTheReadersColourAgain)
{
    page.Show(kText);
    page.scene.driver.Step(2);
    // Confirms that a gradient was in use, as otherwise finding none at the end would prove
    // nothing.
    ASSERT_TRUE(page.gradient->colorGradiant.has_value());
    page.store->EditAppData("fontColor", "0F297C");
    page.store->EditAppData("gradientColorEnabled", false);
    // Show is not called again: one frame after the settings change, the letters already on the
    // page must have the new colour.
    page.scene.driver.Step();
    EXPECT_FALSE(page.gradient->colorGradiant.has_value());
    // The saved name is emptied too, not just the gradient held by the component.
    EXPECT_EQ(page.store->GetStringAppDataValueFromKey("gradientColorName"), "");
    const auto& info = page.text->textInfo();
    auto colors = page.text->VertexColors();
    for (int i = 0; i < info.characterCount; ++i) {
        // Characters that are not visible, such as spaces, are left out of the comparison.
        if (info.characterInfo[i].isVisible)
            ASSERT_TRUE(Near(colors[i].topRight, Color::FromBytes(0x0F, 0x29, 0x7C))) << i;
    }
}
