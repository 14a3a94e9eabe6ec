/*
 * Checks how a text is made ready for the speech service: special characters are escaped, then the
 * escaped text is cut into packets of at most 3000 code points, each wrapped in SSML. SplitBy is
 * tested alone as the plain cutter; MakePackets also moves a cut that would fall inside an entity.
 * Small helpers turn the results into lists of strings or sizes to compare. As the cut comes after
 * the escaping, an escaped ampersand counts as five characters towards the limit.
 */
#include "Scripts/Tools/Speech/AWSPollySpeaker.h"
#include "Scripts/Tools/Speech/EnumerableEx.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using Corvane::Scripts::Tools::Speech::AWSPollySpeaker;
using Corvane::Scripts::Tools::Speech::EnumerableEx;

namespace {

std::vector<std::string> Pieces(const std::string& text, int length)
{
    std::vector<std::string> out;
    // The pieces arrive as views; copying them lets the list outlive the text.
    for (std::string_view piece : EnumerableEx::SplitBy(text, length))
        out.emplace_back(piece);
    return out;
}

// The packets' bodies, without the SSML around them.
std::vector<std::string> Bodies(const std::string& escaped)
{
    // The rate written here must match the one passed to MakePackets below.
    const std::string open = "<speak><prosody rate='slow'>", close = "</prosody></speak>";
    std::vector<std::string> out;
    for (const std::string& packet : AWSPollySpeaker::MakePackets(escaped, "slow")) {
        // EXPECT rather than ASSERT, because googletest's fatal checks cannot be used in a
        // function that returns a value.
        EXPECT_EQ(packet.substr(0, open.size()), open);
        EXPECT_EQ(packet.substr(packet.size() - close.size()), close);
        out.push_back(packet.substr(open.size(), packet.size() - open.size() - close.size()));
    }
    return out;
}

// Sizes are in bytes, so they equal character counts for ASCII text alone.
std::vector<size_t> Sizes(const std::vector<std::string>& pieces)
{
    std::vector<size_t> sizes;
    for (const auto& piece : pieces)
        sizes.push_back(piece.size());
    return sizes;
}

}

TEST(SplitBy, CutsIntoPiecesOfCodePointsTheLastHoldingTheRest)
{
    EXPECT_EQ(Pieces("abcdefg", 3), (std::vector<std::string> { "abc", "def", "g" }));
    // An exact multiple leaves no empty piece at the end.
    EXPECT_EQ(Pieces("abcdef", 3), (std::vector<std::string> { "abc", "def" }));
    EXPECT_EQ(Pieces("ab", 5), (std::vector<std::string> { "ab" }));
    // Two-, three- and four-byte characters are one each: no piece ends inside one.
    EXPECT_EQ(Pieces("éàü日本語😀x", 2), (std::vector<std::string> { "éà", "ü日", "本語", "😀x" }));
}

TEST(SplitBy, AnEmptyTextOrALengthBelowOneRaisesWhenFirstRead)
{
    struct Case {
        std::string text;
        int length;
    };
    for (const Case& c : { Case { "", 3 }, Case { "abc", 0 }, Case { "abc", -1 } }) {
        auto pieces = EnumerableEx::SplitBy(c.text, c.length); // making it raises nothing
        EXPECT_THROW(static_cast<void>(pieces.begin()), std::invalid_argument) << "\"" << c.text << "\" by " << c.length;
    }
}

TEST(SpeechPackets, ThreeThousandCodePointsMakeOnePacketAndOneMoreMakesTwo)
{
    EXPECT_EQ(Sizes(Bodies(std::string(3000, 'a'))), (std::vector<size_t> { 3000 }));
    EXPECT_EQ(Sizes(Bodies(std::string(3001, 'a'))), (std::vector<size_t> { 3000, 1 }));
    EXPECT_EQ(Sizes(Bodies(std::string(6001, 'a'))), (std::vector<size_t> { 3000, 3000, 1 }));

    // Counted in characters, not bytes: 3000 "é" are one packet, and a cut never splits one.
    std::string accents;
    for (int i = 0; i < 3001; ++i)
        accents += "é";
    const auto bodies = Bodies(accents);
    ASSERT_EQ(bodies.size(), 2u);
    // Two bytes for each "é" in UTF-8. A limit counted in bytes would have cut these 6002 bytes
    // into three packets.
    EXPECT_EQ(bodies[0].size(), 6000u);
    EXPECT_EQ(bodies[1], "é");
}

TEST(SpeechPackets, ACutInsideAnEntityFallsBeforeItsAmpersand)
{
    // An entity starting less than its length before 3000 crosses the cut; "&amp;" at 2995 ends on it.
    for (std::string entity : { "&amp;", "&lt;", "&gt;" }) {
        // For the five characters of "&amp;" this runs from 2996 to 2999, so the entity ends
        // between 3001 and 3004, always past the cut.
        for (size_t at = 3001 - entity.size(); at < 3000; ++at) {
            const std::string text = std::string(at, 'a') + entity + std::string(10, 'b');
            const auto bodies = Bodies(text);
            ASSERT_EQ(bodies.size(), 2u) << at << entity;
            EXPECT_EQ(bodies[0], std::string(at, 'a'));
            EXPECT_EQ(bodies[1], entity + std::string(10, 'b'));
        }
    }
    const auto fits = Bodies(std::string(2995, 'a') + "&amp;" + "b");
    EXPECT_EQ(Sizes(fits), (std::vector<size_t> { 3000, 1 }));

    // The packets after a moved cut count from the moved cut.
    const std::string text = std::string(2998, 'a') + "&lt;" + std::string(3000, 'c');
    // The entity would end at 3002, so the first packet stops at 2998. The second takes its 4
    // characters and 2996 of the "c", leaving 4 for the third.
    EXPECT_EQ(Sizes(Bodies(text)), (std::vector<size_t> { 2998, 3000, 4 }));
}

TEST(SpeechPackets, AnEmptyTextRaises)
{
    EXPECT_THROW(AWSPollySpeaker::MakePackets("", "slow"), std::invalid_argument);
}

TEST(SpeechPackets, EscapingTakesTheAmpersandFirst)
{
    // Were the ampersand escaped last, those of the new entities would be escaped again and "a<b"
    // would become "a&amp;lt;b". An entity already in the text is treated as plain characters, so
    // its ampersand is escaped too.
    EXPECT_EQ(AWSPollySpeaker::CleanWordForPolly("a<b & c>d &lt;"), "a&lt;b &amp; c&gt;d &amp;lt;");
}
