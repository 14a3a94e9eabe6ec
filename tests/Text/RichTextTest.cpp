/*
 * Checks how RichText turns marked-up source into shown characters, style spans, link ranges and
 * the source index of each shown character. Tests go through Shown for the text and Indexes for
 * the positions, while those on spans and links read the parsed result directly. Positions are
 * counted in code points, so a length to compare with comes from Utf8::Decode and not from a
 * string's byte size. Text that is not a known tag has to come out unchanged, and Identity builds
 * the index list such a text must have.
 */
#include "Engine/Text/RichText.h"
#include "Engine/Text/Utf8.h"

#include <gtest/gtest.h>

#include <vector>

using Engine::RichText;
using Engine::TextMarkup;

namespace {

std::string Shown(const std::string& source, TextMarkup markup = TextMarkup::Rich)
{
    return RichText::ShownText(source, markup);
}

// Parses with the default markup, so it has no Plain variant as Shown has. A removed tag appears
// as a jump in the result: "a<u>b</u>" gives 0, 4.
std::vector<int> Indexes(const std::string& source)
{
    return RichText::Parse(source).sourceIndexes;
}

// The source indexes a text shown whole from position 0 would have.
std::vector<int> Identity(size_t count)
{
    std::vector<int> out;
    for (size_t i = 0; i < count; ++i)
        out.push_back(static_cast<int>(i));
    return out;
}

}

TEST(RichTextTest, KnownTagsAreRemovedAndEveryShownCharacterKeepsItsSourceIndex)
{
    struct Case {
        std::string source;
        std::string shown;
        std::vector<int> indexes;
    };
    // In "<b>ab</b>c" the opening tag takes 0 to 2, so a is 3 and b is 4; the closing tag takes 5
    // to 8 and c is 9. A <br> becomes one line break that carries the index of its "<", which is
    // why "a<br>b" gives 0, 1, 5.
    const std::vector<Case> cases = {
        { "<b>ab</b>c", "abc", { 3, 4, 9 } },
        { "a<u>b</u>", "ab", { 0, 4 } },
        { "<font=\"Andika\\Andika\">x", "x", { 22 } },
        { "<size=150%>x</size>y", "xy", { 11, 19 } },
        { "<size=20>x", "x", { 9 } },
        { "<color=#FF00aa>x</color>", "x", { 15 } },
        { "<color=#FF00AA80>x", "x", { 17 } },
        { "<voffset=-4>x</voffset>", "x", { 12 } },
        { "<voffset=0.5em>x", "x", { 15 } },
        { "<link=\"TTC-0\">mot </link>", "mot ", { 14, 15, 16, 17 } },
        { "<link=TTC-1>a</link>", "a", { 12 } },
        { "<style=confusion:#FFA8A8>ou</style>t", "out", { 25, 26, 35 } },
        { "<style=readingWord:#FFFD54><style=confusion:#B3D0EE>b</style>a</style>", "ba", { 52, 61 } },
        { "a<br>b", "a\nb", { 0, 1, 5 } },
        { "<B>a</B><BR>", "a\n", { 3, 8 } },
        // Code points, not bytes: "é" is two bytes, "😀" four.
        { "é<b>😀</b>x", "é😀x", { 0, 4, 9 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(Shown(c.source), c.shown);
        EXPECT_EQ(Indexes(c.source), c.indexes);
    }
}

TEST(RichTextTest, ALessThanThatStartsNoKnownTagIsShownAsWritten)
{
    // The entries cover unknown names, values that are absent, malformed or out of range such as
    // 0%, values on tags that take none, and tags without a closing ">". A rejected tag loses no
    // characters, so both text and indexes stay those of the source.
    const std::vector<std::string> literal = {
        "<", "a < b", "<i>x</i>", "<sup>2</sup>", "<size=abc>", "<size=0%>", "<size=-5%>", "<size=>",
        "<color=#12345>", "<color=red>", "<color=#GGGGGG>", "<font=>", "<font=\"\">", "<style=>", "</nope>", "<>",
        "</>", "<b=1>", "</b=1>", "<br/>", "<voffset=up>", "x<b", "<<", "< b>", "<link",
    };
    for (const std::string& text : literal) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Shown(text), text);
        EXPECT_EQ(Indexes(text), Identity(Engine::Utf8::Decode(text).size()));
    }
    // A "<" inside what looks like a tag ends the first attempt; the second "<" may still start a tag.
    EXPECT_EQ(Shown("<<b>x"), "<x");
    EXPECT_EQ(Shown("<b<b>x"), "<bx");
    // A "tag" longer than any the app writes is text.
    std::string longLink = "<link=\"" + std::string(300, 'a') + "\">";
    // The tag is 309 characters long, 7 before the 300 letters and 2 after them. Its form is that
    // of a valid link, so length alone makes it text.
    EXPECT_EQ(Shown(longLink), longLink);
}

TEST(RichTextTest, PlainMarkupShowsTagsAsWritten)
{
    EXPECT_EQ(Shown("<b>a</b>", TextMarkup::Plain), "<b>a</b>");
    EXPECT_TRUE(RichText::Parse("<link=\"x\">a</link>", TextMarkup::Plain).links.empty());
}

TEST(RichTextTest, SpansFollowOpeningAndClosingTags)
{
    // One letter for each state of the tags, from a at 0 to m at 12. <b> closes while <u> is still
    // open, so d is underlined but not bold. Colours and sizes nest: after the inner </color> g is
    // red again, and after the inner </size> j is back at 50 percent.
    auto parsed = RichText::Parse("a<b>b<u>c</b>d</u><color=#FF0000>e<color=#00FF00>f</color>g</color>"
                                  "<size=50%>h<size=10>i</size>j</size><voffset=3>k</voffset>"
                                  "<font=\"F\\F\">l</font>m");
    // Has to stop the test on failure, because the checks below index styleOf at fixed positions
    // up to 12.
    ASSERT_EQ(Engine::Utf8::Encode(parsed.characters), "abcdefghijklm");
    std::vector<Engine::TextSpanStyle> styleOf(parsed.characters.size());
    int covered = 0;
    // Flattens the spans to one style per character. The running count also requires them to be in
    // order without holes or overlaps: a span must start where the one before it ended.
    for (const auto& span : parsed.spans) {
        EXPECT_EQ(span.firstCharacter, covered);
        for (int c = span.firstCharacter; c < span.firstCharacter + span.characterCount; ++c)
            styleOf[static_cast<size_t>(c)] = span.style;
        covered += span.characterCount;
    }
    EXPECT_EQ(covered, 13);
    auto red = Engine::Color { 1, 0, 0, 1 };
    auto green = Engine::Color { 0, 1, 0, 1 };
    EXPECT_FALSE(styleOf[0].bold);
    EXPECT_TRUE(styleOf[1].bold);
    EXPECT_TRUE(styleOf[2].bold && styleOf[2].underline);
    EXPECT_TRUE(!styleOf[3].bold && styleOf[3].underline);
    EXPECT_EQ(styleOf[4].color, red);
    EXPECT_EQ(styleOf[5].color, green);
    EXPECT_EQ(styleOf[6].color, red);
    EXPECT_EQ(styleOf[7].size, 50);
    EXPECT_EQ(styleOf[7].sizeUnit, Engine::SizeUnit::Percent);
    EXPECT_EQ(styleOf[8].size, 10);
    EXPECT_EQ(styleOf[8].sizeUnit, Engine::SizeUnit::Units);
    EXPECT_EQ(styleOf[9].size, 50);
    EXPECT_EQ(styleOf[10].verticalOffset, 3);
    EXPECT_EQ(styleOf[11].fontName, "F\\F");
    EXPECT_EQ(styleOf[12], Engine::TextSpanStyle {});
    // Closing what is not open changes nothing and is not shown.
    EXPECT_EQ(Shown("</b></u></size></color></voffset></font></link></style>x"), "x");
    EXPECT_FALSE(RichText::Parse("</b>x").spans.front().style.bold);
}

TEST(RichTextTest, LinksKeepTheirRangesInTextOrderEmptyOnesIncluded)
{
    // Counted in shown characters, "Le " is 0 to 2, the empty link sits at 3 with length 0, "chat"
    // also starts at 3, x is 7, a is 8 and b is 9.
    auto parsed = RichText::Parse("<link=\"TTC-0\">Le </link><link=\"TTC-1\"></link><link=\"TTC-2\">chat</link>"
                                  "<link=\"\">x</link><link=\"open\">a<link=\"next\">b");
    ASSERT_EQ(parsed.links.size(), 6u);
    struct Expected {
        std::string id;
        int first;
        int length;
    };
    const std::vector<Expected> expected = {
        { "TTC-0", 0, 3 }, { "TTC-1", 3, 0 }, { "TTC-2", 3, 4 }, { "", 7, 1 },
        // A link opened inside another ends the first; one never closed runs to the end.
        { "open", 8, 1 }, { "next", 9, 1 },
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(parsed.links[i].id, expected[i].id);
        EXPECT_EQ(parsed.links[i].firstCharacterIndex, expected[i].first);
        EXPECT_EQ(parsed.links[i].length, expected[i].length);
    }
}

TEST(RichTextTest, EscapedOutsideTextIsShownAsWrittenWhateverItHolds)
{
    const std::vector<std::string> hostile = {
        "<b>", "</style>", "<link=\"TTC-3\">", "<link=TTC-9>forged</link>", "<", "a<", "<<>>", "<size=5000%>huge",
        "<style=readingWord:#FFFD54>x</style>", "<br>", "x < y > z", "<font=\"Evil\\Font\">", "</link></link>",
        "\xEE\x80\xBC" /* the escape's own code point */, "",
    };
    for (const std::string& outside : hostile) {
        SCOPED_TRACE(outside);
        std::string escaped = RichText::Escape(outside);
        // Both sides go through Unescape because a sample may already hold the escape's own code
        // point. Escape("<") yields that same code point, so afterwards the two cannot be told
        // apart.
        EXPECT_EQ(RichText::Unescape(escaped), RichText::Unescape(outside));
        auto parsed = RichText::Parse(escaped);
        EXPECT_EQ(Engine::Utf8::Encode(parsed.characters), RichText::Unescape(outside));
        EXPECT_TRUE(parsed.links.empty());
        // One code point for one: positions in the escaped text are those of the outside text.
        EXPECT_EQ(parsed.sourceIndexes, Identity(Engine::Utf8::Decode(outside).size()));
        // Inside the app's own markup it stays inert too.
        auto wrapped = RichText::Parse("<link=\"TTC-0\"><b>" + escaped + "</b></link>");
        EXPECT_EQ(Engine::Utf8::Encode(wrapped.characters), RichText::Unescape(outside));
        ASSERT_EQ(wrapped.links.size(), 1u);
        // If a "</link>" in the sample took effect, the link would end early and its length would
        // fall short of the character count.
        EXPECT_EQ(wrapped.links[0].length, static_cast<int>(wrapped.characters.size()));
    }
    // The literal is split before b because b is a hex digit and would be read as part of the
    // escape in front of it.
    EXPECT_EQ(RichText::Escape("a<b"), "a\xEE\x80\xBC" "b");
    EXPECT_EQ(RichText::Escape("\xC3\xA9<"), "\xC3\xA9\xEE\x80\xBC");
}

TEST(RichTextTest, MalformedInputGivesOneReplacementCharacterPerBadByte)
{
    // A lone continuation byte, a truncated sequence, an overlong "/", an encoded surrogate, and a NUL.
    std::string source = std::string("a\x80") + "b\xE2\x82" + "c\xC0\xAF" + "\xED\xA0\x80" + std::string(1, '\0') + "<b>d";
    // Counting a bad byte as one position: a is 0, then 1 is bad, b is 2, 3 and 4 are bad, c is 5,
    // 6 to 10 are bad, the NUL is 11 and <b> takes 12 to 14. That puts d at 15.
    auto parsed = RichText::Parse(source);
    std::u32string expected = U"a\uFFFDb\uFFFD\uFFFDc\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFDd";
    EXPECT_EQ(parsed.characters, expected);
    EXPECT_EQ(parsed.sourceIndexes.back(), 15);
}
