/*
 * Checks TextLayout from markup to geometry and pixels: line breaking, spacing, alignment,
 * direction, fonts, links, colours, measuring and the reuse of earlier layouts. A test edits the
 * fixture's style, then Lay hands style, rectangle and text to the layout, rebuilds it and returns
 * its info. Geometry is read from that info, while drawn output goes through TextCanvas, whose
 * pixels are matched with the character boxes. Local y grows upwards and the default rectangle has
 * its top at 0, so lines lie at negative y. Style and layout persist within a test, so a setting
 * stays in force until it is changed.
 */
#include "Engine/Text/RichText.h"
#include "Engine/Text/TextLayout.h"
#include "Support/LogCapture.h"
#include "Text/TextCanvas.h"
#include "Text/TextFonts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Engine;
using Tests::TextCanvas;
using Tests::TextFonts;

namespace {

const Color Black { 0, 0, 0, 1 };
const Color Red { 1, 0, 0, 1 };
const Color Blue { 0, 0, 1, 1 };

float CenterX(const TextCharacterInfo& c) { return (c.bottomLeft.x + c.topRight.x) / 2; }
float CenterY(const TextCharacterInfo& c) { return (c.bottomLeft.y + c.topRight.y) / 2; }

class TextLayoutTest : public ::testing::Test {
protected:
    TextLayoutTest()
        : layout(TextFonts::Registry())
    {
        // Font size 30 is the em behind many expected values below: spacings are hundredths of it,
        // so a spacing of 50 means 15 units.
        style.fontName = TextFonts::Andika;
        style.defaultFontName = TextFonts::Quicksand;
        style.fontSize = 30;
        style.color = Black;
    }

    // The rectangle is left, bottom, width, height, so the default spans x 0 to 600 and y -400 to
    // 0. The result refers to the layout's own info and is no snapshot: what is needed after
    // another Lay or Rebuild has to be copied out first.
    const TextInfo& Lay(const std::string& text, Rect rect = { 0, -400, 600, 400 })
    {
        layout.SetStyle(style);
        layout.SetRect(rect);
        layout.SetText(text);
        layout.Rebuild();
        return layout.Info();
    }

    TextStyle style;
    TextLayout layout;
};

}

TEST_F(TextLayoutTest, InfoGivesEverySourceIndexAndLinkOfTheMarkup)
{
    std::string text = "<font=\"Andika\\Andika\"><size=150%><link=\"TTC-0\">Le </link><link=\"TTC-1\">"
                       "<style=readingWord:#FFFD54>chat </style></link><link=\"TTC-2\"></link><link=\"TTC-3\">dort</link>";
    const TextInfo& info = Lay(text);
    ParsedText parsed = RichText::Parse(text);
    ASSERT_EQ(info.characterCount, 12);
    ASSERT_EQ(info.characterInfo.size(), 12u);
    for (size_t i = 0; i < info.characterInfo.size(); ++i) {
        EXPECT_EQ(info.characterInfo[i].character, parsed.characters[i]);
        EXPECT_EQ(info.characterInfo[i].index, parsed.sourceIndexes[i]);
    }
    // The font tag takes 22 characters, the size tag 11 and the link tag 14, which adds up to 47.
    EXPECT_EQ(info.characterInfo[0].index, 47); // "L" right after the link's opening tag
    EXPECT_EQ(info.lineCount, 1);
    ASSERT_EQ(info.linkCount, 4);
    EXPECT_EQ(info.linkInfo[1].id, "TTC-1");
    // The shown text is "Le chat dort". The second link covers 3 to 7, its trailing space
    // included, and the empty third one sits at 8, where the fourth starts too.
    EXPECT_EQ(info.linkInfo[1].firstCharacterIndex, 3);
    EXPECT_EQ(info.linkInfo[1].length, 5);
    EXPECT_EQ(info.linkInfo[2].firstCharacterIndex, 8);
    EXPECT_EQ(info.linkInfo[2].length, 0);
    EXPECT_FALSE(info.characterInfo[2].isVisible);
    EXPECT_TRUE(info.characterInfo[3].isVisible);
}

TEST_F(TextLayoutTest, CharacterCornersLineUpWithWhatIsDrawn)
{
    struct Case {
        const char* font;
        std::string text;
        float spacing;
    };
    const std::vector<Case> cases = {
        { TextFonts::Andika, "Bonjour, à l'école ! Qu'y a-t-il ?", 0 },
        { TextFonts::Andika, "Bonjour, à l'école ! Qu'y a-t-il ?", 50 },
        { TextFonts::DejaVu, "office fjord <b>gras</b> <size=60%>petit</size> <voffset=8>haut</voffset>", 0 },
        { TextFonts::Arabic, "مرحبا بالعالم، كيف حالك؟", 0 },
        { TextFonts::Hebrew, "שלום עולם, מה שלומך?", 20 },
        { TextFonts::Thai, "สวัสดีครับ ยินดีที่ได้รู้จัก", 0 },
        { TextFonts::Japanese, "日本語のテキスト、こんにちは。", 10 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The layout gets exactly the canvas's rectangle, so local y -10 is row 10 and boxes can
        // be compared with pixels directly.
        TextCanvas canvas(1600, 200);
        style.fontName = c.font;
        style.fontSize = 40.5f;
        style.characterSpacing = c.spacing;
        const TextInfo& info = Lay(c.text, canvas.rect());
        ASSERT_EQ(info.lineCount, 1);
        canvas.Draw(layout);
        int visible = 0;
        for (const TextCharacterInfo& character : info.characterInfo) {
            if (!character.isVisible)
                continue;
            ++visible;
            int inked = 0;
            canvas.ForEachIn(character.bottomLeft.x, character.bottomLeft.y, character.topRight.x, character.topRight.y, 0,
                [&](int, int, TextCanvas::Pixel p) { inked += p.IsInked(); });
            EXPECT_GT(inked, 0) << "no ink in the box of U+" << std::hex << static_cast<unsigned>(character.character);
        }
        // Guards the loop above, which would check nothing if no character were marked visible.
        EXPECT_GT(visible, 8);
        // Every clearly inked pixel lies in the box of a visible character (antialiasing reaches one pixel out).
        int stray = 0;
        // The reverse of the loop above: from ink to boxes. Pixels are judged by their centres,
        // hence the halves, and a pixel that reaches one unit past a box can have its centre up to
        // 1.5 away from the edge.
        canvas.ForEachIn(0, -200, 1600, 0, 0, [&](int x, int row, TextCanvas::Pixel p) {
            if (!p.IsInked())
                return;
            float px = x + 0.5f, py = -(row + 0.5f);
            for (const TextCharacterInfo& character : info.characterInfo) {
                if (character.isVisible && px >= character.bottomLeft.x - 1.5f && px <= character.topRight.x + 1.5f
                    && py >= character.bottomLeft.y - 1.5f && py <= character.topRight.y + 1.5f)
                    return;
            }
            ++stray;
        });
        EXPECT_EQ(stray, 0);
    }
}

TEST_F(TextLayoutTest, LinesHoldContiguousCharacterRanges)
{
    std::string text = "Le petit chat est monté sur le toit de la maison.\nIl regarde la lune\n\net les étoiles qui brillent "
                       "au-dessus de la ville endormie, puis il redescend.\n";
    // At size 30 these add 0, 15 and -6 units. A negative value pulls lines together but leaves a
    // line's own ascender and descender as they are.
    for (float lineSpacing : { 0.0f, 50.0f, -20.0f }) {
        SCOPED_TRACE(lineSpacing);
        style.lineSpacing = lineSpacing;
        const TextInfo& info = Lay(text, { 0, -1000, 300, 1000 });
        ASSERT_GT(info.lineCount, 5);
        ASSERT_EQ(info.lineCount, static_cast<int>(info.lineInfo.size()));
        EXPECT_EQ(info.lineInfo.front().firstCharacterIndex, 0);
        EXPECT_EQ(info.lineInfo.back().lastCharacterIndex, info.characterCount - 1);
        for (int l = 0; l < info.lineCount; ++l) {
            const TextLineInfo& line = info.lineInfo[static_cast<size_t>(l)];
            EXPECT_GT(line.characterCount, 0);
            EXPECT_EQ(line.characterCount, line.lastCharacterIndex - line.firstCharacterIndex + 1);
            EXPECT_GT(line.ascender, line.baseline);
            EXPECT_GT(line.baseline, line.descender);
            // The spacing counts once per line: at 50 the line height is 15 more than the span
            // from ascender to descender. The distance between two baselines is then the upper
            // line's descent, the lower line's ascent and the same 15.
            EXPECT_NEAR(line.lineHeight, line.ascender - line.descender + lineSpacing * 30 / 100, 1e-3);
            EXPECT_LE(line.right - line.left, 300.5f);
            if (l > 0) {
                const TextLineInfo& previous = info.lineInfo[static_cast<size_t>(l - 1)];
                // Together with the first and last index checked above, this makes the lines split
                // the text with no character left out or held twice.
                EXPECT_EQ(line.firstCharacterIndex, previous.lastCharacterIndex + 1);
                EXPECT_NEAR(previous.baseline - line.baseline, previous.baseline - previous.descender
                        + line.ascender - line.baseline + lineSpacing * 30 / 100, 0.01);
            }
            for (int c = line.firstCharacterIndex; c <= line.lastCharacterIndex; ++c)
                EXPECT_EQ(info.characterInfo[static_cast<size_t>(c)].lineNumber, l);
        }
        // The blank line holds just its line break, and the final line break stays on the last line.
        EXPECT_EQ(std::count_if(info.lineInfo.begin(), info.lineInfo.end(), [](auto& l) { return l.characterCount == 1; }), 1);
        EXPECT_EQ(info.characterInfo.back().character, U'\n');
    }
}

TEST_F(TextLayoutTest, RightToLeftParagraphsRunRightToLeftInLogicalOrder)
{
    struct Case {
        const char* font;
        std::string text;
        // Also the index of the space after the first word, since characters are numbered in
        // reading order and not by their place on screen.
        size_t firstWordLength;
    };
    const std::vector<Case> cases = {
        { TextFonts::Hebrew, "שלום עולם", 4 },
        { TextFonts::Arabic, "مرحبا بالعالم", 5 },
    };
    style.direction = TextDirection::RightToLeft;
    style.horizontalAlignment = HorizontalAlignment::Right;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        style.fontName = c.font;
        const TextInfo& info = Lay(c.text);
        ASSERT_EQ(info.lineCount, 1);
        // Indexes run forward while the boxes move left, so a character's centre must lie right of
        // the next one's. Writing i + 1 on the left avoids the wrap-around that size() - 1 would
        // have on an empty list.
        for (size_t i = 0; i + 1 < info.characterInfo.size(); ++i) {
            EXPECT_EQ(info.characterInfo[i].index, static_cast<int>(i));
            EXPECT_GT(CenterX(info.characterInfo[i]), CenterX(info.characterInfo[i + 1])) << i;
        }
        EXPECT_FALSE(info.characterInfo[c.firstWordLength].isVisible);
        // The first character is at the right edge.
        EXPECT_GT(info.characterInfo[0].topRight.x, 590);
        EXPECT_NEAR(info.lineInfo[0].right, 600, 0.5);
    }
    // A number and a Latin word inside a right-to-left paragraph keep their own order.
    style.fontName = TextFonts::Arabic;
    // Three Arabic letters are 0 to 2, the digits 4 to 7 and abc 9 to 11, with spaces at 3 and 8.
    // From the right edge come the Arabic word, the number and abc, while the digits and the Latin
    // letters read left to right among themselves.
    const TextInfo& mixed = Lay("عام 2024 abc");
    ASSERT_EQ(mixed.characterCount, 12);
    EXPECT_LT(CenterX(mixed.characterInfo[4]), CenterX(mixed.characterInfo[7])); // "2" left of "4"
    EXPECT_LT(CenterX(mixed.characterInfo[9]), CenterX(mixed.characterInfo[11])); // "a" left of "c"
    EXPECT_LT(CenterX(mixed.characterInfo[11]), CenterX(mixed.characterInfo[4]));  // the later word further left
    EXPECT_GT(CenterX(mixed.characterInfo[0]), CenterX(mixed.characterInfo[7]));
}

TEST_F(TextLayoutTest, ThaiAndJapaneseBreakLinesWithoutSpaces)
{
    struct Case {
        const char* font;
        std::string text;
    };
    const std::vector<Case> cases = {
        { TextFonts::Thai, "ภาษาไทยเป็นภาษาที่ไม่มีการเว้นวรรคระหว่างคำในประโยคเลยแม้แต่น้อย" },
        { TextFonts::Japanese, "日本語の文章には単語の間に空白がありません。それでも行は折り返されます。" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        style.fontName = c.font;
        const TextInfo& info = Lay(c.text, { 0, -1000, 260, 1000 });
        EXPECT_GE(info.lineCount, 3);
        for (const TextLineInfo& line : info.lineInfo) {
            EXPECT_GT(line.characterCount, 0);
            EXPECT_LE(line.right - line.left, 260.5f);
            // The first character of a line shows where the break fell: a break inside a Thai
            // letter group would leave a mark here, and a break before a full stop would leave the
            // stop.
            char32_t first = info.characterInfo[static_cast<size_t>(line.firstCharacterIndex)].character;
            // No line starts with a Thai vowel or tone mark (which belongs to the letter before it), nor with
            // a closing full stop.
            bool thaiMark = first == 0x0E31 || (first >= 0x0E34 && first <= 0x0E3A) || (first >= 0x0E47 && first <= 0x0E4E);
            EXPECT_FALSE(thaiMark);
            EXPECT_NE(first, U'。');
        }
    }
    // Thai breaks at words: "ภาษาไทย" (Thai language) never splits inside "ภาษา".
    style.fontName = TextFonts::Thai;
    const TextInfo& thai = Lay("ภาษาไทยภาษาไทยภาษาไทยภาษาไทยภาษาไทยภาษาไทย", { 0, -1000, 200, 1000 });
    ASSERT_GE(thai.lineCount, 2);
    // The text repeats every 4 + 3 = 7 code points, so a permitted line start leaves 0 or 4 when
    // divided by 7. Index 14 begins a new repeat and 11 = 7 + 4 begins "ไทย".
    for (const TextLineInfo& line : thai.lineInfo)
        EXPECT_TRUE(line.firstCharacterIndex % 7 == 0 || line.firstCharacterIndex % 7 == 4) << line.firstCharacterIndex;
}

TEST_F(TextLayoutTest, SpacingStepsChangeGeometryAsSpecified)
{
    // Distances in the line "ab cd": a to b (within a word), b to c (across the space), and baseline to baseline.
    auto measure = [&](const std::string& text) {
        const TextInfo& info = Lay(text + "\nab cd");
        auto& c = info.characterInfo;
        // Counting from the end makes the prefix's length irrelevant: o is a, o + 1 is b, o + 2
        // the space and o + 3 is c. A size tag left open in the prefix still applies to this line.
        size_t o = c.size() - 5;
        return std::array<float, 3> { c[o + 1].bottomLeft.x - c[o].bottomLeft.x, c[o + 3].bottomLeft.x - c[o + 1].bottomLeft.x,
            info.lineInfo[0].baseline - info.lineInfo[1].baseline };
    };
    struct Case {
        float size, character, word, line;
        std::string prefix;  // the first line; "ab cd" follows on the second
        float letterGrowth, spaceGrowth, lineGrowth;
    };
    // From b to c two characters pass, b and the space, so character spacing counts twice there.
    // At size 60, 10 gives 6 after each, 12 in all, and word spacing 20 adds 12 on the space,
    // which makes 24; line spacing 30 gives 18. In the last row the open 200% tag makes the em 60,
    // so 50 gives 30 for the letter and 60 across the space.
    const std::vector<Case> cases = {
        { 30, 50, 0, 0, "x", 15, 30, 0 },        // after every character, the space included
        { 30, 0, 50, 0, "x", 0, 15, 0 },         // on the space only
        { 30, 50, 50, 0, "x", 15, 45, 0 },
        { 30, 0, 0, 50, "x", 0, 0, 15 },         // added to the baseline advance
        { 30, 0, 0, -20, "x", 0, 0, -6 },
        { 60, 10, 20, 30, "x", 6, 24, 18 },      // hundredths of an em of the current size
        { 30, 50, 0, 0, "<size=200%>", 30, 60, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " " << c.character << " " << c.word << " " << c.line << " " << c.prefix);
        style.fontSize = c.size;
        // Style still holds the previous case, so the spacings go back to 0 first. Subtracting
        // this plain measure, taken at the same size and prefix, removes the glyph widths and
        // leaves only the growth that spacing causes.
        style.characterSpacing = style.wordSpacing = style.lineSpacing = 0;
        auto plain = measure(c.prefix);
        style.characterSpacing = c.character;
        style.wordSpacing = c.word;
        style.lineSpacing = c.line;
        auto spaced = measure(c.prefix);
        EXPECT_NEAR(spaced[0] - plain[0], c.letterGrowth, 0.02);
        EXPECT_NEAR(spaced[1] - plain[1], c.spaceGrowth, 0.02);
        EXPECT_NEAR(spaced[2] - plain[2], c.lineGrowth, 0.02);
    }
}

TEST_F(TextLayoutTest, CharacterSpacingTurnsOptionalLigaturesOff)
{
    style.fontName = TextFonts::DejaVu;
    const TextInfo& joined = Lay("fi");
    auto width = [](const TextCharacterInfo& c) { return c.topRight.x - c.bottomLeft.x; };
    // One "fi" glyph, its box shared out evenly between the two letters.
    EXPECT_NEAR(width(joined.characterInfo[0]), width(joined.characterInfo[1]), 1e-3);
    EXPECT_NEAR(joined.characterInfo[0].topRight.x, joined.characterInfo[1].bottomLeft.x, 1e-3);
    // At size 30 this is only 0.3 units, yet f and i are now shaped apart and show their own
    // widths, where the ligature gave two equal halves. The checks on joined come before this
    // point because the next Lay rewrites the info it refers to.
    style.characterSpacing = 1;
    const TextInfo& apart = Lay("fi");
    EXPECT_GT(width(apart.characterInfo[0]), 1.5f * width(apart.characterInfo[1]));
}

TEST_F(TextLayoutTest, EveryLetterKeepsItsOwnGlyphAtAnyNonZeroCharacterSpacing)
{
    // A ligature's box is shared out evenly, so its letters meet edge to edge at equal widths; letters shaped apart
    // ("f" and "i" differ in width) never do. DejaVu Sans has "fi", "fl", "ffi" and "ffl" ligatures.
    struct Case {
        float character, word;
    };
    // At size 30, 0.001 is 0.0003 units, while a Pango unit is 1/1024, about 0.00098. Ligatures
    // therefore have to depend on the spacing being non-zero and not on whether a letter moves.
    const std::vector<Case> cases = {
        { 1, 0 }, { 50, 50 }, { -10, 20 }, { 10, -10 },
        { 0.001f, 0 },   // too little to move a letter by one Pango unit: still no ligature
    };
    style.fontName = TextFonts::DejaVu;
    const std::string text = "ffi fl office <b>ffl</b> <size=60%>fi</size> <voffset=5>fl</voffset>";
    // Both conditions are needed: neighbours can touch although their widths differ, and letters
    // of equal width can stand apart.
    auto shared = [](const TextCharacterInfo& a, const TextCharacterInfo& b) {
        return std::abs(a.topRight.x - b.bottomLeft.x) < 1e-3f
            && std::abs((a.topRight.x - a.bottomLeft.x) - (b.topRight.x - b.bottomLeft.x)) < 1e-3f;
    };
    style.characterSpacing = 0;
    const TextInfo& joined = Lay(text);
    // Proves that shared does recognise a ligature in this text. Without it the negative checks
    // below could pass for the wrong reason.
    ASSERT_TRUE(shared(joined.characterInfo[0], joined.characterInfo[1]));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.character << " " << c.word);
        style.characterSpacing = c.character;
        style.wordSpacing = c.word;
        const TextInfo& info = Lay(text);
        for (size_t i = 0; i + 1 < info.characterInfo.size(); ++i) {
            const TextCharacterInfo& a = info.characterInfo[i];
            const TextCharacterInfo& b = info.characterInfo[i + 1];
            // Pairs with a space are skipped, since a ligature joins drawn letters only.
            if (a.isVisible && b.isVisible) {
                EXPECT_FALSE(shared(a, b)) << "letters " << i << " and " << i + 1 << " share one glyph";
            }
        }
    }
}

TEST_F(TextLayoutTest, VertexColoursChangePixelsWithoutANewLayout)
{
    TextCanvas canvas(300, 120);
    style.fontSize = 80;
    const TextInfo& info = Lay("HH", canvas.rect());
    uint64_t layouts = layout.LayoutCount();
    // from and to are fractions of the box's width, so 0 to 0.2 is its left fifth. Pixels come
    // from the canvas as it was last drawn, so this has to be called after the Draw it is meant to
    // look at.
    auto inkedIn = [&](const TextCharacterInfo& c, float from, float to) {
        std::vector<TextCanvas::Pixel> pixels;
        float left = c.bottomLeft.x + (c.topRight.x - c.bottomLeft.x) * from;
        float right = c.bottomLeft.x + (c.topRight.x - c.bottomLeft.x) * to;
        canvas.ForEachIn(left, c.bottomLeft.y, right, c.topRight.y, 0, [&](int, int, TextCanvas::Pixel p) {
            if (p.IsInked())
                pixels.push_back(p);
        });
        return pixels;
    };
    canvas.Draw(layout);
    for (auto& p : inkedIn(info.characterInfo[0], 0, 1))
        EXPECT_LT(p.r, 160);

    // Held by value, yet a view: writing to an entry reaches the layout's own colours.
    // PushVertexColors then changes Revision, while LayoutCount stays, since no text is shaped
    // again.
    auto colors = layout.VertexColors();
    ASSERT_EQ(colors.size(), 2u);
    colors[0] = CharacterColors::Uniform(Red);
    // The first two corners are the left ones and the last two the right ones, so the colour runs
    // across the letter.
    colors[1] = { Blue, Blue, Red, Red };
    uint64_t revision = layout.Revision();
    layout.PushVertexColors();
    EXPECT_NE(layout.Revision(), revision);
    canvas.Draw(layout);
    EXPECT_EQ(layout.LayoutCount(), layouts);
    auto first = inkedIn(info.characterInfo[0], 0, 1);
    ASSERT_FALSE(first.empty());
    for (auto& p : first)
        EXPECT_TRUE(p.r > 200 && p.r - p.b > 100) << p.r << "," << p.g << "," << p.b;
    // The second letter goes from blue on its left to red on its right.
    for (auto& p : inkedIn(info.characterInfo[1], 0, 0.2f))
        EXPECT_GT(p.b, p.r + 60);
    for (auto& p : inkedIn(info.characterInfo[1], 0.8f, 1))
        EXPECT_GT(p.r, p.b + 60);

    // A tint (a fade, a canvas group's alpha) multiplies every vertex colour when drawn.
    canvas.Draw(layout, { 1, 1, 1, 0.5f });
    // Green is read because the first letter is red and has none. Where the ink is solid, alpha
    // 0.5 over white leaves 127.5, hence about 128.
    int darkest = 255;
    canvas.ForEachIn(info.characterInfo[0].bottomLeft.x, info.characterInfo[0].bottomLeft.y, info.characterInfo[0].topRight.x,
        info.characterInfo[0].topRight.y, 0, [&](int, int, TextCanvas::Pixel p) { darkest = std::min(darkest, p.g); });
    EXPECT_NEAR(darkest, 128, 3);

    // The next rebuild paints the text's own colours again.
    layout.Rebuild();
    EXPECT_EQ(layout.VertexColors()[0], CharacterColors::Uniform(Black));
    layout.SetText("<color=#FF0000>H</color>H");
    layout.Rebuild();
    EXPECT_EQ(layout.VertexColors()[0], CharacterColors::Uniform(Red));
    EXPECT_EQ(layout.VertexColors()[1], CharacterColors::Uniform(Black));
}

TEST_F(TextLayoutTest, ALayoutIsReusedWhileTheShownTextAndItsStyleStay)
{
    // Puts a style tag around one of the four words. The shown characters are the same whichever
    // word is chosen; only their source indexes differ.
    auto marked = [](int word) {
        std::string text = "<font=\"Andika\\Andika\">";
        const char* words[] = { "Le ", "petit ", "chat ", "dort." };
        for (int i = 0; i < 4; ++i) {
            text += "<link=\"TTC-" + std::to_string(i) + "\">";
            text += i == word ? std::string("<style=readingWord:#FFFD54>") + words[i] + "</style>" : words[i];
            text += "</link>";
        }
        return text;
    };
    Lay(marked(0));
    uint64_t layouts = layout.LayoutCount();
    // A copy, because the rebuild below writes new indexes into the layout's info.
    std::vector<TextCharacterInfo> before = layout.Info().characterInfo;

    layout.SetText(marked(2));
    layout.Rebuild();
    // Moving the mark changes the markup but neither the characters nor their shaping, so the old
    // layout serves again. Indexes and links still have to be those of the new source.
    EXPECT_EQ(layout.LayoutCount(), layouts);
    const TextInfo& after = layout.Info();
    ParsedText parsed = RichText::Parse(marked(2));
    ASSERT_EQ(after.characterInfo.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after.characterInfo[i].index, parsed.sourceIndexes[i]);
        EXPECT_EQ(after.characterInfo[i].bottomLeft, before[i].bottomLeft);
        EXPECT_EQ(after.characterInfo[i].topRight, before[i].topRight);
    }
    // "petit" now stands before the reading mark's two tags instead of after them.
    EXPECT_EQ(after.characterInfo[3].index, before[3].index - 35);
    EXPECT_EQ(after.linkInfo.size(), 4u);

    // Colour and underline are drawn, not shaped.
    layout.SetText("<color=#FF0000><u>" + marked(1) + "</u></color>");
    layout.Rebuild();
    EXPECT_EQ(layout.LayoutCount(), layouts);

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes add up from step to step, and each must cost exactly one layout. The bold step
    // shows the same characters as the text step before it, so weight alone causes its layout. The
    // last step registers a font that this text does not use, yet the layout has to be made anew,
    // and that font then stays in the shared registry.
    const std::vector<Change> changes = {
        { "text", [&] { layout.SetText(marked(1) + "!"); } },
        { "bold", [&] { layout.SetText("<b>" + marked(1) + "</b>!"); } },
        { "size", [&] { style.fontSize = 31; layout.SetStyle(style); } },
        { "spacing", [&] { style.characterSpacing = 5; layout.SetStyle(style); } },
        { "width", [&] { layout.SetRect({ 0, -400, 500, 400 }); } },
        { "fonts", [&] { TextFonts::Registry().Add("Test\\Reused", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"); } },
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        uint64_t count = layout.LayoutCount();
        change.apply();
        layout.Rebuild();
        EXPECT_EQ(layout.LayoutCount(), count + 1);
    }
}

TEST_F(TextLayoutTest, LinkHitTestFindsTheLinkUnderAPoint)
{
    style.characterSpacing = 50;
    // The characters are "one" at 0 to 2, a space at 3, "two" at 4 to 6, the line break at 7 and x
    // at 8. The links are numbered in text order: a is 0, b is 1, the empty one 2 and c 3.
    const TextInfo& info = Lay("<link=\"a\">one</link> <link=\"b\">two</link><link=\"empty\"></link>\n<link=\"c\">x</link>");
    ASSERT_EQ(info.linkCount, 4);
    auto& c = info.characterInfo;
    const TextLineInfo& line = info.lineInfo[0];
    float middle = (line.ascender + line.descender) / 2;
    EXPECT_EQ(layout.FindLink({ CenterX(c[1]), CenterY(c[1]) }), 0);
    // Between the ink of "w" and "o": the gap that letter spacing opens still belongs to the word.
    EXPECT_EQ(layout.FindLink({ (c[5].topRight.x + c[6].bottomLeft.x) / 2, middle }), 1);
    // The empty link cannot be hit but still takes index 2, so the link on x is 3.
    EXPECT_EQ(layout.FindLink({ CenterX(c[8]), CenterY(c[8]) }), 2 + 1);
    EXPECT_EQ(layout.FindLink({ CenterX(c[3]), middle }), -1);         // the space between the links
    EXPECT_EQ(layout.FindLink({ CenterX(c[1]), line.ascender + 2 }), -1); // above the text
    EXPECT_EQ(layout.FindLink({ 590, middle }), -1);                   // beyond the line's end
    EXPECT_EQ(layout.FindLink({ -5, middle }), -1);
}

TEST_F(TextLayoutTest, PreferredAndRenderedSizes)
{
    style.wrapping = TextWrapping::NoWrap;
    // Left and right add 10 + 20 = 30, top and bottom 5 + 7 = 12. The rendered size leaves margins
    // out and the preferred size includes them. Without wrapping, the width of 50 given below
    // changes nothing.
    style.margins = { 10, 5, 20, 7 };
    const TextInfo& info = Lay("Bonjour tout le monde");
    Vector2 rendered = layout.RenderedSize();
    EXPECT_NEAR(rendered.x, info.lineInfo[0].right - info.lineInfo[0].left, 1e-3);
    EXPECT_NEAR(rendered.y, info.lineInfo[0].ascender - info.lineInfo[0].descender, 1e-3);
    Vector2 preferred = layout.PreferredSize(50);
    EXPECT_NEAR(preferred.x, rendered.x + 30, 0.01);
    EXPECT_NEAR(preferred.y, rendered.y + 12, 0.01);

    style.wrapping = TextWrapping::Wrap;
    style.margins = {};
    Lay("Bonjour tout le monde, voici un texte assez long pour passer sur plusieurs lignes.", { 0, -400, 800, 400 });
    // Two lines at width 800 are the base for what follows: at 2000 the text fits on one line,
    // half the rendered height, and at 200 it takes more than two and a half times that.
    EXPECT_EQ(layout.Info().lineCount, 2);
    Vector2 narrow = layout.PreferredSize(200);
    Vector2 wide = layout.PreferredSize(2000);
    EXPECT_LE(narrow.x, 200);
    EXPECT_GT(narrow.y, 2.5f * wide.y);
    EXPECT_NEAR(wide.y, layout.RenderedSize().y / 2, 0.01);
    // Any width, even one Pango cannot count in, measures the text on one line.
    EXPECT_EQ(layout.PreferredSize(std::numeric_limits<float>::max()), wide);
    EXPECT_EQ(layout.PreferredSize(std::numeric_limits<float>::infinity()), wide);
    EXPECT_EQ(layout.PreferredSize(std::numeric_limits<float>::quiet_NaN()), wide);
    // Measures are kept for the layout they were made on, and only for it.
    EXPECT_EQ(layout.PreferredSize(200), narrow);
    // There is no Rebuild after this: PreferredSize measures the text that was last set, while
    // Info keeps what was last laid out. A measure kept from the longer text must not be returned
    // here.
    layout.SetText("Court.");
    EXPECT_LT(layout.PreferredSize(200).y, narrow.y / 2);
    layout.SetText("Bonjour tout le monde, voici un texte assez long pour passer sur plusieurs lignes.");
    EXPECT_EQ(layout.PreferredSize(200), narrow);
    // Measuring leaves the layout as it was.
    EXPECT_EQ(layout.Info().lineCount, 2);
    EXPECT_NEAR(layout.PreferredSize(800).y, layout.RenderedSize().y, 0.01);
}

TEST_F(TextLayoutTest, MarginsAndAlignmentPlaceTheLines)
{
    const Rect rect { 100, -500, 600, 400 }; // left 100, right 700, top -100, bottom -500
    style.wrapping = TextWrapping::NoWrap;
    const TextInfo& base = Lay("Bonjour", rect);
    // Copied as numbers, since the later calls to Lay rewrite the info behind base.
    float left = base.characterInfo[0].bottomLeft.x;
    float top = base.lineInfo[0].ascender;
    EXPECT_NEAR(base.lineInfo[0].left, 100, 1e-3);
    EXPECT_NEAR(top, -100, 1e-3);

    // Positive margins move the text inwards, here 40 to the right and 15 down, which is a minus
    // because y grows upwards. The negative margins further on push it out past the rectangle's
    // edges.
    style.margins = { 40, 15, 0, 0 };
    EXPECT_NEAR(Lay("Bonjour", rect).characterInfo[0].bottomLeft.x, left + 40, 1e-3);
    EXPECT_NEAR(layout.Info().lineInfo[0].ascender, top - 15, 1e-3);
    style.margins = { -10, -5, 0, 0 };
    EXPECT_NEAR(Lay("Bonjour", rect).characterInfo[0].bottomLeft.x, left - 10, 1e-3);
    EXPECT_NEAR(layout.Info().lineInfo[0].ascender, top + 5, 1e-3);

    // The right edge becomes 700 - 30 = 670 and the bottom -500 + 20 = -480. Centring uses the
    // area inside the margins: (100 + 670) / 2 = 385 across and (-100 - 480) / 2 = -290 in height.
    style.margins = { 0, 0, 30, 20 };
    // Both modes must place these short lines alike, so alignment cannot rely on wrapping to know
    // the width.
    for (TextWrapping wrapping : { TextWrapping::NoWrap, TextWrapping::Wrap }) {
        style.wrapping = wrapping;
        style.horizontalAlignment = HorizontalAlignment::Right;
        style.verticalAlignment = VerticalAlignment::Bottom;
        const TextInfo& corner = Lay("Bonjour\nle monde", rect);
        for (const TextLineInfo& line : corner.lineInfo)
            EXPECT_NEAR(line.right, 670, 0.01);
        EXPECT_NEAR(corner.lineInfo.back().descender, -480, 0.01);
        style.horizontalAlignment = HorizontalAlignment::Center;
        style.verticalAlignment = VerticalAlignment::Middle;
        const TextInfo& centred = Lay("Bonjour\nle monde", rect);
        for (const TextLineInfo& line : centred.lineInfo)
            EXPECT_NEAR((line.left + line.right) / 2, (100 + 670) / 2.0f, 0.01);
        EXPECT_NEAR((centred.lineInfo.front().ascender + centred.lineInfo.back().descender) / 2, (-100 - 480) / 2.0f, 0.01);
    }
}

TEST_F(TextLayoutTest, TagsSizeRaiseBoldenColourAndUnderline)
{
    style.fontSize = 40;
    auto height = [](const TextCharacterInfo& c) { return c.topRight.y - c.bottomLeft.y; };
    // At size 40, 200% means 80 and doubles the height. A bare 20 is taken as units, not percent,
    // and halves it.
    const TextInfo& sized = Lay("H<size=200%>H</size><size=20>H</size>");
    EXPECT_NEAR(height(sized.characterInfo[1]), 2 * height(sized.characterInfo[0]), 0.05);
    EXPECT_NEAR(height(sized.characterInfo[2]), height(sized.characterInfo[0]) / 2, 0.05);

    // An em is the current size, so -0.5em lowers the letter by 20. Both offsets are measured from
    // the first H, which has none.
    const TextInfo& raised = Lay("H<voffset=10>H</voffset><voffset=-0.5em>H");
    EXPECT_NEAR(raised.characterInfo[1].bottomLeft.y - raised.characterInfo[0].bottomLeft.y, 10, 0.01);
    EXPECT_NEAR(raised.characterInfo[2].bottomLeft.y - raised.characterInfo[0].bottomLeft.y, -20, 0.01);

    const TextInfo& bold = Lay("H<b>H</b>");
    EXPECT_GT(bold.characterInfo[1].topRight.x - bold.characterInfo[1].bottomLeft.x,
        bold.characterInfo[0].topRight.x - bold.characterInfo[0].bottomLeft.x + 1);

    TextCanvas canvas(300, 100);
    const TextInfo& underlined = Lay("ab<u>cd</u>", canvas.rect());
    canvas.Draw(layout);
    float baseline = underlined.lineInfo[0].baseline;
    // Counts ink from the line's descender up to 2 units under the baseline. Stopping short leaves
    // out the bottoms of the letters themselves; b and c have no descender, so ink found here is
    // the underline.
    auto inkBelowBaseline = [&](const TextCharacterInfo& c) {
        int inked = 0;
        canvas.ForEachIn(c.bottomLeft.x, underlined.lineInfo[0].descender, c.topRight.x, baseline - 2, 0,
            [&](int, int, TextCanvas::Pixel p) { inked += p.IsInked(); });
        return inked;
    };
    EXPECT_EQ(inkBelowBaseline(underlined.characterInfo[1]), 0);
    EXPECT_GT(inkBelowBaseline(underlined.characterInfo[2]), 0);
}

TEST_F(TextLayoutTest, UnknownFontsFallBackAndAreReportedOnce)
{
    const TextInfo& known = Lay("Bonjour");
    float width = known.lineInfo[0].right - known.lineInfo[0].left;
    Tests::LogCapture log;
    const TextInfo& tagged = Lay("<font=\"Missing\\Font\">Bonjour</font>");
    EXPECT_NEAR(tagged.lineInfo[0].right - tagged.lineInfo[0].left, width, 0.01);
    // The added "!" changes the shown text, so this is a new layout and not a reused one. The
    // unknown font is met a second time, yet only one log line may name it.
    layout.SetText("<font=\"Missing\\Font\">Bonjour</font>!");
    layout.Rebuild();
    auto lines = log.Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](auto& l) { return l.find("Missing\\Font") != std::string::npos; }), 1);

    // An unknown element font shows the default font.
    style.fontName = "Missing\\Font";
    const TextInfo& fallback = Lay("Bonjour");
    style.fontName = TextFonts::Quicksand;
    const TextInfo& quicksand = Lay("Bonjour");
    EXPECT_EQ(fallback.lineInfo[0].right, quicksand.lineInfo[0].right);
}

TEST_F(TextLayoutTest, EmptyAndBlankTexts)
{
    // Without characters there are no lines, the rendered size is zero and no link can be hit.
    // Drawing such a layout has no pixel check; it only has to return.
    const TextInfo& empty = Lay("");
    EXPECT_EQ(empty.characterCount, 0);
    EXPECT_EQ(empty.lineCount, 0);
    EXPECT_EQ(layout.RenderedSize(), Vector2 {});
    EXPECT_EQ(layout.FindLink({ 0, 0 }), -1);
    TextCanvas canvas(10, 10);
    canvas.Draw(layout);

    // A link is listed even when there is no shown character for it to cover, so there can be
    // links without lines.
    const TextInfo& tagsOnly = Lay("<link=\"TTC-0\"></link><b></b>");
    EXPECT_EQ(tagsOnly.lineCount, 0);
    EXPECT_EQ(tagsOnly.linkCount, 1);

    const TextInfo& space = Lay(" ");
    EXPECT_EQ(space.lineCount, 1);
    EXPECT_FALSE(space.characterInfo[0].isVisible);
    // A space has no ink but keeps its width.
    EXPECT_GT(space.characterInfo[0].topRight.x, space.characterInfo[0].bottomLeft.x);

    const TextInfo& breaks = Lay("\n\n");
    EXPECT_EQ(breaks.lineCount, 2);
    EXPECT_EQ(breaks.lineInfo[1].firstCharacterIndex, 1);
}

TEST_F(TextLayoutTest, ALongTextIsLaidOutAsItsParagraphsAreAlone)
{
    // Far more than one piece of Pango layout: every paragraph's characters sit where they sit when it is laid
    // out alone, moved down by one distance, and line follows line at the same spacing throughout.
    const char* sentences[] = {
        "Le petit chat est monté sur le toit de la maison pour regarder la lune.",
        "Il regarde les étoiles qui brillent au-dessus de la ville endormie, puis il redescend.",
        "",
        "<b>Demain</b> il fera beau, dit la <size=150%>grand-mère</size> en souriant.",
    };
    // At size 30 this leaves 15 units between one line's descender and the next line's ascender,
    // the value the loop over the lines expects.
    style.lineSpacing = 50;
    style.characterSpacing = 20;
    std::vector<std::string> paragraphs;
    std::string text;
    // The 300 paragraphs cycle through the four sentences, the blank one included. Tags close
    // within their sentence, so no style runs into the next paragraph; otherwise a paragraph laid
    // out alone could not match.
    for (int i = 0; i < 300; ++i) {
        paragraphs.push_back(sentences[i % std::size(sentences)]);
        text += paragraphs.back() + "\n";
    }
    const Rect rect { 0, -1000, 500, 1000 };
    // Characters and lines are both copied, because the calls to Lay further down rewrite the
    // info.
    std::vector<TextCharacterInfo> whole = Lay(text, rect).characterInfo;
    std::vector<TextLineInfo> lines = layout.Info().lineInfo;
    ASSERT_EQ(whole.size(), RichText::Parse(text).characters.size());
    for (size_t l = 1; l < lines.size(); ++l) {
        EXPECT_EQ(lines[l].firstCharacterIndex, lines[l - 1].lastCharacterIndex + 1);
        EXPECT_NEAR(lines[l - 1].descender - lines[l].ascender, 15, 0.01) << l;
    }
    size_t first = 0;
    for (size_t p = 0; p < paragraphs.size(); ++p) {
        // One more for the line break that ends the paragraph. Even the blank one has this
        // character, so index 0 exists below.
        size_t length = RichText::Parse(paragraphs[p]).characters.size() + 1;
        // Only a sample is laid out alone. 37 leaves 1 when divided by 4, so samples 0, 37, 74 and
        // 111 take the four sentences in turn, and the last paragraph is added as the one furthest
        // down.
        if (p % 37 == 0 || p + 1 == paragraphs.size()) {
            SCOPED_TRACE(p);
            const TextInfo& alone = Lay(paragraphs[p] + "\n", rect);
            ASSERT_EQ(alone.characterInfo.size(), length);
            // The one vertical distance that the whole paragraph must share. Across, the positions
            // have to be equal exactly; in height 0.01 is allowed, as these are differences
            // between large and small floats.
            float down = whole[first].bottomLeft.y - alone.characterInfo[0].bottomLeft.y;
            for (size_t c = 0; c < length; ++c) {
                EXPECT_EQ(whole[first + c].bottomLeft.x, alone.characterInfo[c].bottomLeft.x);
                EXPECT_EQ(whole[first + c].topRight.x, alone.characterInfo[c].topRight.x);
                EXPECT_NEAR(whole[first + c].topRight.y - alone.characterInfo[c].topRight.y, down, 0.01);
            }
        }
        // Stands outside the sample check because skipped paragraphs move the start of the next
        // one too.
        first += length;
    }
    EXPECT_EQ(first, whole.size());
}

TEST_F(TextLayoutTest, PositionsKeepGrowingPastWhatAnIntOfPangoUnitsHolds)
{
    // 1,000 lines of about 2,500 units reach 2.5 million units, 2.5 billion Pango units.
    style.fontSize = 400;
    // 500 hundredths of size 400 add 2,000 units to each line's own height.
    style.lineSpacing = 500;
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += "a\n";
    const TextInfo& info = Lay(text, { 0, -1000, 1000, 1000 });
    ASSERT_EQ(info.lineCount, 1000);
    // Line l shows "a" and its break, so its letter is character 2 * l. A position that overflowed
    // would jump back up and break the strict descent, and ASSERT stops at the first such line.
    for (int l = 1; l < info.lineCount; ++l) {
        const TextLineInfo& line = info.lineInfo[static_cast<size_t>(l)];
        const TextLineInfo& previous = info.lineInfo[static_cast<size_t>(l - 1)];
        ASSERT_LT(line.baseline, previous.baseline) << l;
        ASSERT_LT(info.characterInfo[2 * l].topLeft.y, info.characterInfo[2 * l - 2].bottomLeft.y) << l;
    }
    // An int of Pango units ends at 2^31 / 1024, about 2.1 million units, so a value below -2.2
    // million shows that positions went past it.
    EXPECT_LT(info.lineInfo.back().descender, -2.2e6f);
    EXPECT_GT(layout.PreferredSize(1000).y, 2.2e6f);
}

TEST_F(TextLayoutTest, ExtremeStyleValuesGiveAFiniteLayout)
{
    // huge is a finite float far outside the range of an int; nan and inf are not finite at all.
    // In C++ converting any of them to an int is undefined, so they have to be limited before they
    // become Pango units.
    const float huge = 1e30f, nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::function<void(TextStyle&)> apply;
        std::string text;
    };
    // The line break guarantees the two lines asserted below, whatever the style does to wrapping.
    const std::string plain = "Bonjour le monde\nab cd";
    // The cases that leave the style alone put their extremes in the markup, since sizes and
    // offsets from tags need the same limits. A size of 0% is not accepted as a tag, so in that
    // case the opening tag is laid out as text.
    const std::vector<Case> cases = {
        { "huge size", [&](TextStyle& s) { s.fontSize = huge; }, plain },
        { "negative size", [&](TextStyle& s) { s.fontSize = -30; }, plain },
        { "zero size", [&](TextStyle& s) { s.fontSize = 0; }, plain },
        { "size not a number", [&](TextStyle& s) { s.fontSize = nan; }, plain },
        { "infinite size", [&](TextStyle& s) { s.fontSize = inf; }, plain },
        { "huge spacings", [&](TextStyle& s) { s.characterSpacing = s.wordSpacing = s.lineSpacing = huge; }, plain },
        { "negative spacings", [&](TextStyle& s) { s.characterSpacing = s.wordSpacing = s.lineSpacing = -huge; }, plain },
        { "spacings not a number", [&](TextStyle& s) { s.characterSpacing = s.wordSpacing = s.lineSpacing = nan; }, plain },
        { "huge margins", [&](TextStyle& s) { s.margins = { huge, huge, huge, huge }; }, plain },
        { "negative margins", [&](TextStyle& s) { s.margins = { -huge, -inf, -huge, -huge }; }, plain },
        { "margins not a number", [&](TextStyle& s) { s.margins = { nan, nan, nan, nan }; }, plain },
        { "huge raise", [](TextStyle&) {}, "a<voffset=99999999999999999999>b</voffset>c\nd" },
        { "huge drop in ems", [](TextStyle&) {}, "a<voffset=-99999999999em>b</voffset>c\nd" },
        { "huge percent size", [](TextStyle&) {}, "a<size=99999999999999999999%>b</size>c\nd" },
        { "zero percent size", [](TextStyle&) {}, "a<size=0%>b</size>c\nd" },
        { "huge size in units", [](TextStyle&) {}, "a<size=99999999999999>b</size>c\nd" },
        { "everything at once",
            [&](TextStyle& s) {
                s.fontSize = huge;
                s.characterSpacing = s.wordSpacing = s.lineSpacing = huge;
                s.margins = { -huge, huge, -huge, huge };
            },
            "a<size=99999999999%><voffset=99999999em>b c</voffset></size>\nd" },
    };
    auto finite = [](Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from the defaults again. The style belongs to the fixture and would otherwise
        // carry one case's extremes into the next.
        style = TextStyle {};
        style.fontName = TextFonts::Andika;
        style.defaultFontName = TextFonts::Quicksand;
        style.color = Black;
        c.apply(style);
        const TextInfo& info = Lay(c.text, { 0, -400, 600, 400 });
        ASSERT_GE(info.lineCount, 2);
        for (const TextLineInfo& line : info.lineInfo) {
            for (float value : { line.ascender, line.descender, line.baseline, line.lineHeight, line.left, line.right })
                EXPECT_TRUE(std::isfinite(value));
        }
        for (const TextCharacterInfo& character : info.characterInfo) {
            EXPECT_TRUE(finite(character.bottomLeft) && finite(character.topLeft) && finite(character.topRight)
                && finite(character.bottomRight));
        }
        EXPECT_TRUE(finite(layout.RenderedSize()));
        EXPECT_TRUE(finite(layout.PreferredSize(300)));
        // No pixel is checked: drawing only has to get through whatever coordinates the layout
        // produced.
        TextCanvas canvas(50, 50);
        canvas.Draw(layout);
    }
}

// A centred Japanese message whose last character would stand alone on its line is wrapped a little narrower, on
// as many lines, so that a few characters come down with it; left-aligned text keeps its lines.
TEST_F(TextLayoutTest, ACentredParagraphLeavesNoCharacterAloneOnItsLastLine)
{
    const std::string message = "このコンピューターではストアのページを開けません";
    style.fontName = TextFonts::Japanese;
    style.wrapping = TextWrapping::Wrap;
    const TextInfo& wide = Lay(message, { 0, -400, 4000, 400 });
    ASSERT_EQ(wide.lineCount, 1);
    // Count and average character width come from the text on one line. They are copied because
    // the next Lay rewrites the info behind wide.
    const int count = wide.characterCount;
    const float character = (wide.lineInfo[0].right - wide.lineInfo[0].left) / float(count);
    // Room for all characters but one, plus half a character. With 24 characters the rectangle is
    // 23.5 of them wide, so 23 fit and one is left over.
    const Rect oneShort { 0, -400, character * float(count - 1) + character / 2, 400 };
    struct Case {
        HorizontalAlignment alignment;
        int lastLineAtLeast, lastLineAtMost;
    };
    // Left-aligned text keeps the split of 23 and 1. Centred, the second line must get 3 to 12 of
    // the 24, so at most half, without a third line.
    for (const Case& c : { Case { HorizontalAlignment::Left, 1, 1 }, Case { HorizontalAlignment::Center, 3, 12 } }) {
        SCOPED_TRACE(int(c.alignment));
        style.horizontalAlignment = c.alignment;
        const TextInfo& info = Lay(message, oneShort);
        ASSERT_EQ(info.lineCount, 2) << "as many lines";
        EXPECT_GE(info.lineInfo[1].characterCount, c.lastLineAtLeast);
        EXPECT_LE(info.lineInfo[1].characterCount, c.lastLineAtMost);
        EXPECT_EQ(info.lineInfo[0].characterCount + info.lineInfo[1].characterCount, count);
        for (const auto& line : info.lineInfo) {
            EXPECT_LE(line.right - line.left, oneShort.width + 0.5f);
        }
    }
}
