// Pieces for the services' size limits: where a long text is cut, that nothing is lost or split mid-character,
// and the code-point cut of the language identification.

#include "Scripts/Tools/CloudService/Sender/TextPieces.h"

#include <gtest/gtest.h>

using Corvane::Scripts::Tools::CloudService::Sender::TextPieces;

namespace {

// Checks TextPieces in two ways: short texts with their exact pieces written out, and long texts
// held to rules that any correct cut must meet. All limits for Split are in bytes, while Head
// counts code points. The helpers serve the long texts: Repeat builds them, and IsContinuation
// recognises a UTF-8 byte of the form 10xxxxxx, which cannot begin a character.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::string Repeat(const std::string& unit, size_t count)
{
    std::string out;
    for (size_t i = 0; i < count; ++i)
        out += unit;
    return out;
}

}

TEST(TextPiecesTest, PiecesEndAtTheBestBreakInTheSecondHalfOfTheirWindow)
{
    struct Case {
        const char* what;
        std::string text;
        size_t maxBytes;
        std::vector<std::string> pieces;
    };
    // In the second case the line break ends a piece of 9 bytes, past half of 16, and wins over
    // the later sentence end at 12. In the fourth it would end a piece of 2, short of half of 12,
    // so the space at 8 is taken. With "é" at two bytes, a limit of 5 leaves room for two.
    const Case cases[] = {
        { "short enough: whole", "Le chat dort.", 20, { "Le chat dort." } },
        { "a line break before a sentence end", "aaaa bbb\ncc. dd eee ff", 16, { "aaaa bbb\n", "cc. dd eee ff" } },
        { "a sentence end before a space", "aaaa bb. cc ddddddd", 12, { "aaaa bb.", " cc ddddddd" } },
        { "a line break too early loses to a space", "a\nbbbbb cccc dddddd", 12, { "a\nbbbbb ", "cccc dddddd" } },
        { "a dot inside a number is no sentence end", "aa bbb 3.5 cc dd", 10, { "aa bbb ", "3.5 cc dd" } },
        { "marks of unspaced scripts end a sentence", "猫が寝る。犬も寝る", 18, { "猫が寝る。", "犬も寝る" } },
        { "no break: the last whole code point", "ééééééé", 5, { "éé", "éé", "éé", "é" } },
        { "several pieces", "one. two. three. four.", 10, { "one. two.", " three.", " four." } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto pieces = TextPieces::Split(c.text, c.maxBytes);
        EXPECT_EQ(std::vector<std::string>(pieces.begin(), pieces.end()), c.pieces);
    }
}

TEST(TextPiecesTest, ALongTextInAnyScriptIsCutIntoWholeCodePointsWithinTheLimit)
{
    struct Case {
        const char* what;
        std::string text;
        std::string pieceEnd; // how every piece but the last ends, when it is known
    };
    const Case cases[] = {
        { "French sentences", Repeat("Le petit chat de la voisine dort sur le canapé. ", 700), "canapé." },
        { "Japanese without spaces or stops", Repeat("日本語の文章", 2000), "" },
        { "four-byte characters", Repeat("\U0001F600", 6000), "\U0001F600" },
        { "a line of letters", std::string(25'000, 'a'), "" },
    };
    constexpr size_t kLimit = 10'000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto pieces = TextPieces::Split(c.text, kLimit);
        // The shortest text has 24,000 bytes, which two pieces of 10,000 cannot hold.
        ASSERT_GE(pieces.size(), 3u);
        std::string joined;
        for (size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_LE(pieces[i].size(), kLimit);
            // Each break is sought in the second half of its window, so the pieces stay few.
            if (i + 1 < pieces.size()) {
                EXPECT_GE(pieces[i].size(), kLimit / 2) << i;
                EXPECT_TRUE(pieces[i].ends_with(c.pieceEnd)) << i;
            }
            // Looking at the starts is enough: a character cut at the end of one piece would leave
            // its remaining bytes at the front of the next.
            EXPECT_FALSE(IsContinuation(pieces[i].front())) << i;
            joined += pieces[i];
        }
        EXPECT_EQ(joined, c.text);
    }
}

TEST(TextPiecesTest, TheHeadCountsCodePointsAndLeavesValidUtf8)
{
    // Three code points, but five bytes: a byte count would cut inside the second "é".
    EXPECT_EQ(TextPieces::Head("été à Paris", 3), "été");
    EXPECT_EQ(TextPieces::Head("Bonjour", 300), "Bonjour");
    EXPECT_EQ(TextPieces::Head("a\U0001F600b", 2), "a\U0001F600");
    // 0xE9 opens a three-byte sequence that "z" cannot continue. It becomes U+FFFD and counts as
    // the third code point, so "z" falls outside the head.
    EXPECT_EQ(TextPieces::Head("ab\xE9z", 3), "ab\uFFFD");
    EXPECT_EQ(TextPieces::Normalised("caf\xE9"), "caf\uFFFD");
}
