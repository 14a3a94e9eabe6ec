/*
 * Checks how AWSPollySpeechMark turns a file of JSON lines into word marks on one time line. The
 * reader works on static state, so each test first builds a SpeechMarkFile, which redirects the
 * reader's path, then writes content, calls ReadFile and inspects allSpeechesMark and
 * endOfSpeechInMs. Reads with usable content set the end to the last word plus 3000 ms, or later
 * when the measured audio lasts longer. Files made of several packets, whose times restart, are
 * shifted by offsets taken from the audio lengths passed in or, without them, from the word marks.
 * The remaining tests cover value cleaning, failures and int limits.
 */
#include "Scripts/Tools/Speech/AWSPollySpeechMark.h"
#include "SpeechMarks/SpeechMarkFile.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

using Corvane::Scripts::Tools::Speech::AWSPollySpeechMark;
using Corvane::Scripts::Tools::Speech::SpeechMark;
using Tests::SpeechMarkFile;
using Tests::WordMarkLine;

namespace {

// Copies the start times out of the reader's static list, so a test can compare the whole time
// line at once; call it after ReadFile, since the next read replaces that list.
std::vector<int> Times()
{
    std::vector<int> times;
    for (const auto& mark : AWSPollySpeechMark::allSpeechesMark)
        times.push_back(mark.time);
    return times;
}

std::vector<std::string> Values()
{
    std::vector<std::string> values;
    for (const auto& mark : AWSPollySpeechMark::allSpeechesMark)
        values.push_back(mark.value);
    return values;
}

// A failed read leaves no marks, an end of 0, and a log line saying where.
void ExpectAFailedRead(bool read, const Tests::LogCapture& log, const std::string& where)
{
    EXPECT_FALSE(read);
    EXPECT_TRUE(AWSPollySpeechMark::allSpeechesMark.empty());
    EXPECT_EQ(AWSPollySpeechMark::endOfSpeechInMs, 0);
    EXPECT_TRUE(log.Contains(where)) << log.Joined();
}

// Three packets as the speaker writes them: each restarts at 0 and carries visemes between its words.
const std::vector<WordMarkLine> ThreePackets = {
    { 6, "One" }, { 6, "w", "viseme" }, { 400, "two" }, { 900, "three" },
    { 0, "sil", "viseme" }, { 5, "four" }, { 350, "five" },
    { 7, "six" }, { 7, "s", "viseme" }, { 300, "seven" },
};

}

// The fixture creates the folder but no file until something is written, so the path names nothing
// here. A stale mark and end time are planted first: the read still succeeds, drops the mark and
// leaves 1234 alone.
TEST(AWSPollySpeechMark, NoFileLeavesNoMarksAndKeepsTheEndTime)
{
    SpeechMarkFile file;
    AWSPollySpeechMark::allSpeechesMark = { { 1, "word", "old" } };
    AWSPollySpeechMark::endOfSpeechInMs = 1234;

    EXPECT_TRUE(AWSPollySpeechMark::ReadFile());
    EXPECT_TRUE(AWSPollySpeechMark::allSpeechesMark.empty());
    EXPECT_EQ(AWSPollySpeechMark::endOfSpeechInMs, 1234);
}

// Members may come in any order and unknown ones, even nested, are skipped. The sentence mark at 0
// comes after marks at 6, yet "there" stays at 420 rather than 426, so a drop on that line alone
// does not shift the words after it.
TEST(AWSPollySpeechMark, KeepsWordMarksOnlyWithTheirMembers)
{
    SpeechMarkFile file;
    file.WriteRaw("{\"time\":6,\"type\":\"word\",\"start\":0,\"end\":5,\"value\":\"Hello\"}\n"
                  "{\"time\":6,\"type\":\"viseme\",\"value\":\"k\"}\n"
                  "{\"type\":\"sentence\",\"time\":0,\"value\":\"Hello there\"}\n"
                  "{\"value\":\"there\",\"extra\":{\"a\":[1,2]},\"type\":\"word\",\"time\":420}\n");

    ASSERT_TRUE(AWSPollySpeechMark::ReadFile());
    const std::vector<SpeechMark> expected = { { 6, "word", "Hello" }, { 420, "word", "there" } };
    EXPECT_EQ(AWSPollySpeechMark::allSpeechesMark, expected);
    EXPECT_EQ(AWSPollySpeechMark::endOfSpeechInMs, 420 + 3000);
}

// Visemes do not move the end: it is 3000, not 300 + 3000, because with no word the last word time
// counts as 0.
TEST(AWSPollySpeechMark, OnlyVisemesGiveNoMarksAndThreeSeconds)
{
    SpeechMarkFile file;
    file.Write({ { 0, "p", "viseme" }, { 120, "a", "viseme" }, { 300, "t", "viseme" } });

    ASSERT_TRUE(AWSPollySpeechMark::ReadFile());
    EXPECT_TRUE(AWSPollySpeechMark::allSpeechesMark.empty());
    EXPECT_EQ(AWSPollySpeechMark::endOfSpeechInMs, 3000);
}

TEST(AWSPollySpeechMark, ReadsALastLineWithoutLineFeed)
{
    SpeechMarkFile file;
    file.WriteRaw("{\"time\":6,\"type\":\"word\",\"value\":\"first\"}\n{\"time\":500,\"type\":\"word\",\"value\":\"last\"}");

    ASSERT_TRUE(AWSPollySpeechMark::ReadFile());
    EXPECT_EQ(Values(), (std::vector<std::string> { "first", "last" }));
    EXPECT_EQ(AWSPollySpeechMark::endOfSpeechInMs, 3500);
}

// Differs from a missing file: an empty one is a real reading with no words, so the end time is
// set to 3000 instead of being kept.
TEST(AWSPollySpeechMark, EmptyFileGivesNoMarks)
{
    SpeechMarkFile file;
    file.WriteRaw("");

    ASSERT_TRUE(AWSPollySpeechMark::ReadFile());
    EXPECT_TRUE(AWSPollySpeechMark::allSpeechesMark.empty());
    EXPECT_EQ(AWSPollySpeechMark::endOfSpeechInMs, 3000);
}

// A value is cleaned only if it holds a space or a slash and is not a date. A date is a day of one
// or two ASCII digits, an English month name in any letter case and a four-digit year, parted by
// single spaces, and the day has to exist. Other such values lose their spaces and most
// punctuation, so "l'arbre d'or" becomes "larbredor" while "it's" keeps its apostrophe.
TEST(AWSPollySpeechMark, CleansValuesWithSpacesOrSlashesUnlessTheyAreDates)
{
    struct Case {
        std::string value;
        std::string expected;
    };
    // Not all punctuation goes: the dot in "1.5 kg" stays, while the comma and the currency sign
    // in "1 000,50 €" are dropped with the spaces, giving "100050".
    const std::vector<Case> cases = {
        { "1 January 2020", "1 January 2020" },
        { "31 december 1999", "31 december 1999" },
        { "09 MAY 2021", "09 MAY 2021" },
        { "29 February 2024", "29 February 2024" },
        { "29 February 2023", "29February2023" }, // no such day
        { "31 April 2020", "31April2020" },
        { "1 Janvier 2020", "1Janvier2020" }, // month names are English only
        { "1 Jan 2020", "1Jan2020" },
        { "1 January 20", "1January20" },
        { "1 January 0000", "1January0000" },
        { "001 January 2020", "001January2020" },
        { "1  January 2020", "1January2020" },
        { "1 January 2020 ", "1January2020" },
        { "3/4", "34" },
        { "10 000", "10000" },
        { "1 000,50 €", "100050" },
        { "1.5 kg", "1.5kg" },
        { "snake_case word", "snake_caseword" },
        { "l'arbre d'or", "larbredor" },
        { "it's", "it's" }, // neither space nor slash: unchanged
        { "a,b", "a,b" },
        { "\u0661\u0662 \u0663\u0664\u0665", "\u0661\u0662\u0663\u0664\u0665" }, // Arabic-Indic digits
        { "\u0643\u064e\u062a\u064e\u0628\u064e \u0627\u0644\u0648\u0644\u062f",
            "\u0643\u064e\u062a\u064e\u0628\u064e\u0627\u0644\u0648\u0644\u062f" }, // non-spacing marks stay
        // Spacing marks (the vowel signs of the second word) are not word characters and go with the space.
        { "\u0928\u092e\u0938\u094d\u0924\u0947 \u0926\u0941\u0928\u093f\u092f\u093e",
            "\u0928\u092e\u0938\u094d\u0924\u0947\u0926\u0941\u0928\u092f" },
        { "\u6771\u4eac \u30bf\u30ef\u30fc", "\u6771\u4eac\u30bf\u30ef\u30fc" },
        { "\U0001D400 x", "\U0001D400x" }, // a letter outside the basic plane is a letter
        { "29 February 1900", "29February1900" }, // a century is no leap year
        { "29 February 2000", "29 February 2000" }, // unless it divides by 400
        { " 1 January 2020", "1January2020" },
        { "1\u00a0January 2020", "1January2020" }, // a no-break space is not the date's space
        { "\u0661 January 2020", "\u0661January2020" }, // the day is written in ASCII digits
        // Other digits and number letters, format characters: not word characters.
        { "x\u00b2 y", "xy" },
        { "\u216b b", "b" },
        { "a\u200d b", "ab" },
        { "a\u203fb c", "a\u203fbc" }, // a connector other than "_" stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // A new fixture for each case gives it its own folder, so no case can read the file of the
        // one before.
        SpeechMarkFile file;
        file.Write({ { 10, c.value } });
        ASSERT_TRUE(AWSPollySpeechMark::ReadFile());
        EXPECT_EQ(Values(), (std::vector<std::string> { c.expected }));
    }
}

// With no lengths, a packet starts at the last word before it. The second starts at 900, so 5 and
// 350 become 905 and 1250; the third starts at 1250, so 7 and 300 become 1257 and 1550.
TEST(AWSPollySpeechMark, ThreePacketsWithoutAudioLengthsStartAtTheLastWordOfThePacketBefore)
{
    SpeechMarkFile file;
    file.Write(ThreePackets);

    ASSERT_TRUE(AWSPollySpeechMark::ReadFile());
    EXPECT_EQ(Values(), (std::vector<std::string> { "One", "two", "three", "four", "five", "six", "seven" }));
    EXPECT_EQ(Times(), (std::vector<int> { 6, 400, 900, 905, 1250, 1257, 1550 }));
    EXPECT_EQ(AWSPollySpeechMark::endOfSpeechInMs, 1550 + 3000);
}

// Lengths are given per packet, in order. A packet starts where the audio before it ends, but not
// earlier than the last word already placed, which keeps the time line from running backwards.
TEST(AWSPollySpeechMark, ThreePacketsStartWhereTheAudioOfThePacketsBeforeEnds)
{
    struct Case {
        std::string name;
        std::vector<int> lengths;
        std::vector<int> times;
        int end;
    };
    // In the first case the packets start at 0, 1400 and 1400 + 800 = 2200, so "six" lands on
    // 2207. The end is the later of last word plus 3000 and end of audio: 2500 + 3000 = 5500 beats
    // 2200 + 600, but with a last length of 9000 the audio wins at 11200. An unmeasured packet
    // falls back to its last word, 1750 in the fourth case. One negative length discards the whole
    // list, even the valid 1400 before it.
    const std::vector<Case> cases = {
        { "all lengths known", { 1400, 800, 600 }, { 6, 400, 900, 1405, 1750, 2207, 2500 }, 5500 },
        { "audio outlasting the marks", { 1400, 800, 9000 }, { 6, 400, 900, 1405, 1750, 2207, 2500 }, 11200 },
        { "lengths shorter than the marks reach", { 500, 100, 100 }, { 6, 400, 900, 905, 1250, 1257, 1550 }, 4550 },
        { "only the first packet measured", { 1400 }, { 6, 400, 900, 1405, 1750, 1757, 2050 }, 5050 },
        { "a negative length", { 1400, -1, 600 }, { 6, 400, 900, 905, 1250, 1257, 1550 }, 4550 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tests::LogCapture log;
        SpeechMarkFile file;
        file.Write(ThreePackets);
        ASSERT_TRUE(AWSPollySpeechMark::ReadFile(c.lengths));
        EXPECT_EQ(Times(), c.times);
        EXPECT_EQ(AWSPollySpeechMark::endOfSpeechInMs, c.end);
    }
}

// States the property behind the exact numbers of the tests above: with or without lengths, word
// times rise strictly across packet borders, and at least 3000 ms follow the last word.
TEST(AWSPollySpeechMark, TimelineOfThreePacketsIsContinuousAndIncreasing)
{
    for (const std::vector<int>& lengths : { std::vector<int> {}, std::vector<int> { 1400, 800, 600 } }) {
        SpeechMarkFile file;
        file.Write(ThreePackets);
        ASSERT_TRUE(AWSPollySpeechMark::ReadFile(lengths));
        const auto times = Times();
        ASSERT_EQ(times.size(), 7u);
        for (size_t k = 1; k < times.size(); ++k)
            EXPECT_GT(times[k], times[k - 1]) << "mark " << k << " with " << lengths.size() << " lengths";
        EXPECT_GE(AWSPollySpeechMark::endOfSpeechInMs, times.back() + 3000);
    }
}

// The fall from 300 to 100 comes on the second line and is taken as it stands. The fall from 100
// to 50 on the third line does start a packet, at the last word, so 50 becomes 100 + 50 = 150.
TEST(AWSPollySpeechMark, ATimeDropOnTheSecondLineStartsNoPacket)
{
    SpeechMarkFile file;
    file.Write({ { 300, "a" }, { 100, "b" }, { 50, "c" } });

    ASSERT_TRUE(AWSPollySpeechMark::ReadFile());
    EXPECT_EQ(Times(), (std::vector<int> { 300, 100, 150 }));
    EXPECT_EQ(AWSPollySpeechMark::endOfSpeechInMs, 3150);
}

TEST(AWSPollySpeechMark, AMalformedLineEndsTheReadAsAFailure)
{
    struct Case {
        std::string name;
        std::string line;
    };
    const std::vector<Case> cases = {
        { "not JSON", "time=5 word" },
        { "cut short", "{\"time\":5,\"type\":\"wo" },
        { "an array", "[5,\"word\",\"x\"]" },
        { "a number", "42" },
        { "time as text", "{\"time\":\"5\",\"type\":\"word\",\"value\":\"x\"}" },
        { "time out of range", "{\"time\":99999999999,\"type\":\"word\",\"value\":\"x\"}" },
        { "type not a text", "{\"time\":5,\"type\":1,\"value\":\"x\"}" },
        { "value null", "{\"time\":5,\"type\":\"word\",\"value\":null}" },
        { "two objects glued", "{\"time\":5,\"type\":\"word\",\"value\":\"x\"}{\"time\":9,\"type\":\"word\",\"value\":\"y\"}" },
        { "an empty line", "" },
        { "invalid UTF-8", "{\"time\":5,\"type\":\"word\",\"value\":\"\xff\xfe\"}" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tests::LogCapture log;
        SpeechMarkFile file;
        file.WriteRaw("{\"time\":6,\"type\":\"word\",\"value\":\"fine\"}\n" + c.line
            + "\n{\"time\":900,\"type\":\"word\",\"value\":\"after\"}\n");
        // A value other than 0, so that the check for 0 proves the failed read reset the end
        // rather than left it untouched.
        AWSPollySpeechMark::endOfSpeechInMs = 777;

        // ReadFile runs while the arguments are evaluated, before the helper's body looks at the
        // log, so the reference already shows what the read logged. The capture has to exist
        // before this call.
        ExpectAFailedRead(AWSPollySpeechMark::ReadFile(), log, "line 2 of " + file.Path());
    }
}

// A folder stands at the path where the file should be. The path exists, so this is a failure with
// a log line, unlike the missing file, which counts as a success.
TEST(AWSPollySpeechMark, APathThatIsNoFileIsAFailure)
{
    Tests::LogCapture log;
    SpeechMarkFile file;
    std::filesystem::create_directories(file.Path());

    EXPECT_FALSE(AWSPollySpeechMark::ReadFile());
    EXPECT_TRUE(AWSPollySpeechMark::allSpeechesMark.empty());
    EXPECT_TRUE(log.Contains(file.Path())) << log.Joined();
}

// The second write truncates the file and the second read starts afresh: neither the old words nor
// their last time of 200 remain, and the end is 9 + 3000.
TEST(AWSPollySpeechMark, ReadingAgainReplacesTheMarks)
{
    SpeechMarkFile file;
    file.Write({ { 6, "first" }, { 200, "reading" } });
    ASSERT_TRUE(AWSPollySpeechMark::ReadFile());
    file.Write({ { 9, "second" } });

    ASSERT_TRUE(AWSPollySpeechMark::ReadFile());
    EXPECT_EQ(Values(), (std::vector<std::string> { "second" }));
    EXPECT_EQ(AWSPollySpeechMark::endOfSpeechInMs, 3009);
}

// A sum that does not fit an int fails the read and names the line where it happened, instead of
// wrapping to a negative time.
TEST(AWSPollySpeechMark, TimesPastTheIntRangeOnTheTimeLineAreRefused)
{
    constexpr int Max = std::numeric_limits<int>::max();
    struct Case {
        std::string name;
        std::vector<WordMarkLine> marks;
        std::vector<int> lengths;
        int failingLine;
    };
    const std::vector<Case> cases = {
        { "a packet that starts too late", { { 2000000000, "a" }, { 2000000001, "b" }, { 200000000, "c" } }, {}, 3 },
        { "audio lengths that reach past the range", ThreePackets, { Max, Max, 1 }, 6 },
        { "a last word with no room for the end", { { Max - 100, "a" } }, {}, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tests::LogCapture log;
        SpeechMarkFile file;
        file.Write(c.marks);

        ExpectAFailedRead(AWSPollySpeechMark::ReadFile(c.lengths), log,
            "line " + std::to_string(c.failingLine) + " of " + file.Path());
    }
}

// The end taken from audio lengths is capped rather than refused: the two lengths add up past the
// int range, yet the read succeeds because the mark itself fits.
TEST(AWSPollySpeechMark, AudioLongerThanTheIntRangeEndsAtTheLimit)
{
    SpeechMarkFile file;
    file.Write({ { 6, "a" } });

    ASSERT_TRUE(AWSPollySpeechMark::ReadFile({ std::numeric_limits<int>::max(), std::numeric_limits<int>::max() }));
    EXPECT_EQ(Times(), (std::vector<int> { 6 }));
    EXPECT_EQ(AWSPollySpeechMark::endOfSpeechInMs, std::numeric_limits<int>::max());
}
