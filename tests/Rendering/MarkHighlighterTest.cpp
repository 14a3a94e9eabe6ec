#include "Rendering/AdaptedTextScene.h"

#include "Scripts/Tools/Rendering/HtmlColor.h"

#include <gtest/gtest.h>

#include <cmath>

using Corvane::Scripts::Tools::Rendering::HtmlColor;
using Engine::Color;

namespace {

class MarkHighlighterTest : public ::testing::Test {
protected:
    Tests::AdaptedTextScene page;

    const Engine::TextInfo& info() const { return page.text->textInfo(); }

    // The shown characters of link n, as UTF-8.
    std::string LinkText(int n) const
    {
        const auto& link = info().linkInfo[n];
        return page.Shown(link.firstCharacterIndex, link.length);
    }

    // The band over character c, if one lies on it (its box inside the band).
    static const MarkHighlighter::Quad* BandOver(const std::vector<MarkHighlighter::Quad>& quads, const Engine::TextCharacterInfo& c)
    {
        for (const auto& quad : quads) {
            if (quad.corners[0].x <= c.bottomLeft.x + 0.01f && quad.corners[2].x >= c.topRight.x - 0.01f
                && quad.corners[0].y < c.topLeft.y && quad.corners[1].y > c.bottomLeft.y)
                return &quad;
        }
        return nullptr;
    }
};

Color Hex(const char* hex) { return *HtmlColor::TryParse(hex); }

}

// What the reader's text holds is shown as written: no size, no closing link, no forged word link.
TEST_F(MarkHighlighterTest, TagsTypedByTheReaderAreShownAsWrittenAndMakeNoTagOrLink)
{
    const std::string typed = "a <size=5000%>b c</link> d <link=\"TTC-3\">e</link> f";
    page.Show(typed, { 1 });
    EXPECT_EQ(page.Shown(0, info().characterCount), typed + " ");
    ASSERT_EQ(info().linkCount, 6);
    for (int n = 0; n < info().linkCount; ++n)
        EXPECT_EQ(info().linkInfo[n].id, "TTC-" + std::to_string(n));
    EXPECT_EQ(LinkText(1), "<size=5000%>b ");
    EXPECT_EQ(LinkText(2), "c</link> ");
    EXPECT_EQ(LinkText(4), "<link=\"TTC-3\">e</link> ");
    // Every line keeps the element's size: a 5000 % letter would make one line fifty times taller.
    ASSERT_GE(info().lineCount, 1);
    for (const auto& line : info().lineInfo)
        EXPECT_LT(line.ascender - line.descender, 3 * page.text->fontSize());
}

// Link n is word n wherever the layout breaks the lines, empty words (two spaces, a spoken empty word) included.
TEST_F(MarkHighlighterTest, WordNIsFoundByItsLinkOnLinesBrokenByTheLayout)
{
    Tests::AdaptedTextScene narrow({ 300, 1700 });
    const std::string text = "Le petit  garçon regardait\npar la fenêtre de sa chambre pendant que la pluie tombait.";
    for (const std::vector<int>& spoken : { std::vector<int> { -1 }, std::vector<int> { 2 }, std::vector<int> { 5, 6 } }) {
        narrow.Show(text, spoken);
        const auto& words = narrow.vars.words;
        const auto& textInfo = narrow.text->textInfo();
        ASSERT_EQ(textInfo.linkCount, static_cast<int>(words.size()));
        EXPECT_GT(textInfo.lineCount, 4);
        for (int n = 0; n < textInfo.linkCount; ++n) {
            SCOPED_TRACE(n);
            const auto& link = textInfo.linkInfo[n];
            EXPECT_EQ(link.id, "TTC-" + std::to_string(n));
            std::string expected = words[n];
            if (!expected.empty() && expected.back() != '\n')
                expected += ' ';
            EXPECT_EQ(narrow.Shown(link.firstCharacterIndex, link.length), expected);
        }
    }
}

// The spoken word's band lies on exactly its letters, on both lines of a word the layout breaks.
TEST_F(MarkHighlighterTest, TheSpokenWordsBandCoversExactlyItsCharactersAcrossALineBreak)
{
    Tests::AdaptedTextScene narrow({ 260, 1700 });
    narrow.Show("le mot anticonstitutionnellement suit", { 2 });
    const auto& textInfo = narrow.text->textInfo();
    const auto& link = textInfo.linkInfo[2];
    const auto& quads = narrow.marks->wordQuads();
    int visible = 0;
    std::vector<int> lines;
    for (int i = 0; i < textInfo.characterCount; ++i) {
        const auto& c = textInfo.characterInfo[i];
        const bool inWord = i >= link.firstCharacterIndex && i < link.firstCharacterIndex + link.length;
        if (!c.isVisible)
            continue;
        EXPECT_EQ(BandOver(quads, c) != nullptr, inWord) << "character " << i;
        if (inWord) {
            ++visible;
            if (std::find(lines.begin(), lines.end(), c.lineNumber) == lines.end())
                lines.push_back(c.lineNumber);
        }
    }
    EXPECT_EQ(static_cast<int>(quads.size()), visible);
    EXPECT_GE(lines.size(), 2u);
    for (const auto& quad : quads)
        EXPECT_EQ(quad.colors[0], Hex("#FFFD54"));

    // The mark moves on: the text and its layout stay, only the bands move.
    const uint64_t layouts = narrow.text->textLayout().LayoutCount();
    const std::string shown = narrow.text->text();
    narrow.Show("le mot anticonstitutionnellement suit", { 3 });
    EXPECT_EQ(narrow.text->textLayout().LayoutCount(), layouts);
    EXPECT_EQ(narrow.text->text(), shown);
    const auto& next = textInfo.linkInfo[3];
    EXPECT_EQ(static_cast<int>(narrow.marks->wordQuads().size()), next.length - 1);
}

// Band geometry: the side margin is 7/60 of the size, word bands take the line height, letter bands 80 % of it on
// the same centre; the first letter of a pair and a last character looked up alone reach on by half the spacing.
TEST_F(MarkHighlighterTest, BandsTakeTheLineAndTheMarginsTheSizeGives)
{
    page.SetConfusion("ou t ell");
    page.Show("tout vous belle", { 1 });
    const auto& textInfo = info();
    const float m = 3.5f, e = 25;   // size 30, character spacing 50
    ASSERT_NEAR(page.text->fontSize() / 60 * MarkHighlighter::HIGHLIGHT_SIDE_MARGIN, m, 1e-4);
    auto band = [&](const std::vector<MarkHighlighter::Quad>& quads, int i) { return BandOver(quads, textInfo.characterInfo[i]); };
    struct Case {
        int character;
        bool banded;
        float rightReach;
    } letters[] = {
        { 0, true, 0 },    // t
        { 1, true, e },    // o of "ou", first of the pair
        { 2, true, 0 },    // u
        { 3, true, e },    // the last "t" of the word, alone: nothing follows it in the group
        { 6, true, e },    // o of "vous", spoken: banded like any "ou" of the text
        { 11, false, 0 },  // "ell" is marked in the text but has no band
    };
    for (const auto& c : letters) {
        SCOPED_TRACE(c.character);
        const auto* quad = band(page.marks->letterQuads(), c.character);
        ASSERT_EQ(quad != nullptr, c.banded);
        if (!quad)
            continue;
        const auto& ch = textInfo.characterInfo[c.character];
        const auto& line = textInfo.lineInfo[ch.lineNumber];
        EXPECT_NEAR(quad->corners[0].x, ch.bottomLeft.x - m, 1e-3);
        if (c.character != 3)
            EXPECT_NEAR(quad->corners[2].x, ch.topRight.x + m + c.rightReach, 1e-3);
        EXPECT_NEAR(quad->corners[1].y - quad->corners[0].y, 0.8f * line.lineHeight, 1e-3);
        EXPECT_NEAR((quad->corners[1].y + quad->corners[0].y) / 2, (line.ascender + line.descender) / 2, 1e-3);
    }
    const auto* word = band(page.marks->wordQuads(), 5);
    ASSERT_NE(word, nullptr);
    const auto& line = textInfo.lineInfo[textInfo.characterInfo[5].lineNumber];
    EXPECT_NEAR(word->corners[1].y - word->corners[0].y, line.lineHeight, 1e-3);
    EXPECT_NEAR(word->corners[2].x, textInfo.characterInfo[5].topRight.x + m + e, 1e-3);
    // The last character of the text, looked up alone, reaches on like a pair's first letter.
    page.SetConfusion("a");
    page.Show("la");
    const int last = textInfo.characterCount - 2;   // the final space follows
    ASSERT_EQ(textInfo.characterInfo[last].character, U'a');
    const auto* lone = band(page.marks->letterQuads(), last);
    ASSERT_NE(lone, nullptr);
    EXPECT_NEAR(lone->corners[2].x, textInfo.characterInfo[last].topRight.x + m, 1e-3);
}

// Right-to-left text keeps its logical order; bands sit on the right glyphs and a pair's extension reaches towards
// its second letter, on the left.
TEST_F(MarkHighlighterTest, ArabicAndHebrewKeepLogicalOrderAndTheirBandsSitOnTheRightGlyphs)
{
    struct Case {
        const char* font;
        const char* text;
        const char* pair;
        int pairFirst;   // code points into the text
    } cases[] = {
        { Tests::TextFonts::Hebrew, "שלום עולם טוב", "ול", 6 },
        { Tests::TextFonts::Arabic, "مرحبا بالعالم جميل", "لع", 8 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        page.text->SetDirection(Engine::TextDirection::RightToLeft);
        page.text->SetHorizontalAlignment(Engine::HorizontalAlignment::Right);
        page.SetConfusion(c.pair);
        page.Show(c.text, { 2 }, c.font);
        const auto& textInfo = info();
        EXPECT_EQ(page.Shown(0, textInfo.characterCount), std::string(c.text) + " ");
        // Word 0 stands right of word 1 on the line.
        const auto& first = textInfo.linkInfo[0];
        const auto& second = textInfo.linkInfo[1];
        EXPECT_GT(textInfo.characterInfo[first.firstCharacterIndex].bottomLeft.x, textInfo.characterInfo[second.firstCharacterIndex].topRight.x);
        const auto& spoken = textInfo.linkInfo[2];
        int banded = 0;
        for (int i = spoken.firstCharacterIndex; i < spoken.firstCharacterIndex + spoken.length; ++i) {
            if (textInfo.characterInfo[i].isVisible) {
                EXPECT_NE(BandOver(page.marks->wordQuads(), textInfo.characterInfo[i]), nullptr) << i;
                ++banded;
            }
        }
        EXPECT_EQ(static_cast<int>(page.marks->wordQuads().size()), banded);
        const auto& a = textInfo.characterInfo[c.pairFirst];
        const auto& b = textInfo.characterInfo[c.pairFirst + 1];
        ASSERT_LT(b.topRight.x, a.topRight.x);
        const auto* quad = BandOver(page.marks->letterQuads(), a);
        ASSERT_NE(quad, nullptr);
        EXPECT_NEAR(quad->corners[0].x, a.bottomLeft.x - 3.5f - 25, 1e-3);
        EXPECT_NEAR(quad->corners[2].x, a.topRight.x + 3.5f, 1e-3);
        EXPECT_NE(BandOver(page.marks->letterQuads(), b), nullptr);
    }
}

// Moving the reading mark redraws only its bands, and gives what drawing everything again gives, whether the mark
// steps on, jumps, lands on an empty word, or takes away the only mark of a group.
TEST_F(MarkHighlighterTest, AMovedReadingMarkGivesWhatAFullDrawingGives)
{
    Tests::AdaptedTextScene narrow({ 420, 1700 });
    narrow.SetConfusion("ou b d");
    narrow.store->EditAppData("wordSelectedForAudio", int32_t(9));
    const std::string text = "le bébé dort  tout doux\nsur le bord du lit pendant que la pluie tombe";
    auto same = [](const std::vector<MarkHighlighter::Quad>& a, const std::vector<MarkHighlighter::Quad>& b) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i) {
            for (int c = 0; c < 4; ++c) {
                if (std::abs(a[i].corners[c].x - b[i].corners[c].x) > 1e-3f || std::abs(a[i].corners[c].y - b[i].corners[c].y) > 1e-3f
                    || !(a[i].colors[c] == b[i].colors[c]))
                    return false;
            }
        }
        return true;
    };
    narrow.Show(text, { 0 });
    const uint64_t layouts = narrow.text->textLayout().LayoutCount();
    for (const std::vector<int>& spoken : std::vector<std::vector<int>> { { 1 }, { 2 }, { 3 }, { 4 }, { 12 }, { 5, 6 }, { 9 }, { -1 }, { 1 }, { 4 } }) {
        SCOPED_TRACE(spoken.front());
        narrow.Show(text, spoken);
        const auto words = narrow.marks->wordQuads();
        const auto letters = narrow.marks->letterQuads();
        const std::string shown = narrow.text->text();
        // Redrawn in part: the bands that went and those that came (none when the reading band stays put).
        if (spoken.front() != -1)
            EXPECT_FALSE(narrow.marks->changedAreas().empty());
        narrow.marks->UndrawQuads();
        narrow.text->SetText("<font=\"Andika\\Andika\">" + std::string());
        narrow.Show(text, spoken);
        EXPECT_TRUE(same(words, narrow.marks->wordQuads()));
        EXPECT_TRUE(same(letters, narrow.marks->letterQuads()));
        EXPECT_EQ(shown, narrow.text->text());
    }
    EXPECT_EQ(narrow.text->textLayout().LayoutCount(), layouts);
}
