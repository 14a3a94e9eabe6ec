/*
 * Checks how WordTextHighlight matches the words shown on screen with the spoken word marks, so
 * that each group can be highlighted from the moment its first mark starts. The table-driven
 * Alignment tests take the full path: mark values go through a file and
 * AWSPollySpeechMark::ReadFile, which already cleans some of them, and the result is aligned with
 * the shown text split at spaces. Most other tests pass words and marks in directly, or call the
 * cleaning helpers on their own. Groups refer to words and marks by index, so expected values
 * depend on Split keeping empty pieces.
 */
#include "Scripts/Tools/SpeechToText/WordTextHighlight.h"
#include "Scripts/Tools/Speech/AWSPollySpeechMark.h"
#include "Scripts/Tools/Speech/SpeechCharacters.h"
#include "SpeechMarks/SpeechMarkFile.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

using Corvane::Scripts::Tools::Speech::AWSPollySpeechMark;
using Corvane::Scripts::Tools::Speech::SpeechMark;
using Corvane::Scripts::Tools::SpeechToText::WordSpeechToText;
using Corvane::Scripts::Tools::SpeechToText::WordTextHighlight;

namespace {

// The shown text split at every single space, empty pieces kept.
std::vector<std::string> Split(const std::string& text)
{
    // Empty pieces count as words, so "a  b" gives "a", "", "b" and the "b" has index 2. An empty
    // text gives one empty word, not an empty list.
    std::vector<std::string> words;
    size_t start = 0;
    while (true) {
        const auto space = text.find(' ', start);
        // Without a further space the length is npos, which makes substr take the rest of the
        // text; that piece is the last one and ends the loop.
        words.push_back(text.substr(start, space == std::string::npos ? std::string::npos : space - start));
        if (space == std::string::npos)
            return words;
        start = space + 1;
    }
}

// An expected group without its start time, which the test derives from the first entry of
// pollyWords; that list therefore must not be empty.
struct Group {
    std::string word;
    std::vector<int> ocrWords;
    std::vector<int> pollyWords;
};

struct AlignmentCase {
    std::string name;
    std::string shownText;
    // Mark values as the speech service writes them; mark k starts at 100 * (k + 1) ms.
    std::vector<std::string> marks;
    std::vector<Group> expected;
};

// Both lists are walked in order. In "It costs 10 000 euros" the reader has already turned the
// mark "10 000" into "10000", so shown words 2 and 3 are joined to match it. In "l'arbre" it is
// the marks "l'" and "arbre" that are joined to match one shown word. A group with one mark
// carries that mark's value as read; a group with several carries the shown word, which is why the
// Japanese sentence keeps its full stop. A mark that matches no shown word, such as "and" for "&",
// uses up the remaining words, and later marks get no group.
const std::vector<AlignmentCase> AlignmentCases = {
    { "exact matches", "The cat sat", { "The", "cat", "sat" },
        { { "The", { 0 }, { 0 } }, { "cat", { 1 }, { 1 } }, { "sat", { 2 }, { 2 } } } },
    { "punctuation is stripped before comparing", "Hello, world!", { "Hello", "world" },
        { { "Hello", { 0 }, { 0 } }, { "world", { 1 }, { 1 } } } },
    { "quotes, brackets and hyphens", "\u00abBonjour\u00bb (dit-il)", { "Bonjour", "dit-il" },
        { { "Bonjour", { 0 }, { 0 } }, { "dit-il", { 1 }, { 1 } } } },
    { "several displayed words for one mark: a thousands space", "It costs 10 000 euros",
        { "It", "costs", "10 000", "euros" },
        { { "It", { 0 }, { 0 } }, { "costs", { 1 }, { 1 } }, { "10000", { 2, 3 }, { 2 } }, { "euros", { 4 }, { 3 } } } },
    { "several displayed words for one mark: a name", "New York is big", { "New York", "is", "big" },
        { { "NewYork", { 0, 1 }, { 0 } }, { "is", { 2 }, { 1 } }, { "big", { 3 }, { 2 } } } },
    { "a word that strips to nothing extends the run before it", "New York ... City", { "New York", "City" },
        { { "NewYork", { 0, 1, 2 }, { 0 } }, { "City", { 3 }, { 1 } } } },
    { "a word that strips to nothing starts a run with the words after it", "- hello", { "hello" },
        { { "hello", { 0, 1 }, { 0 } } } },
    { "one displayed word for several marks: an elided article", "l'arbre", { "l'", "arbre" },
        { { "l'arbre", { 0 }, { 0, 1 } } } },
    { "one displayed word for several marks: a typographic apostrophe", "j\u2019ai faim", { "j\u2019", "ai", "faim" },
        { { "j\u2019ai", { 0 }, { 0, 1 } }, { "faim", { 1 }, { 2 } } } },
    { "a displayed word the speech skips gets no group", "The big cat", { "The", "cat" },
        { { "The", { 0 }, { 0 } }, { "cat", { 2 }, { 1 } } } },
    { "displayed words that never match are left once the words run out", "Tom & Jerry", { "Tom", "and", "Jerry" },
        { { "Tom", { 0 }, { 0 } } } },
    { "marks left over", "one", { "one", "two" }, { { "one", { 0 }, { 0 } } } },
    // A malformed sequence counts as U+FFFD, a symbol, so it strips away: a stray byte, a character cut short.
    { "malformed UTF-8 in displayed words", "ab\xff c\xe6\x97", { "ab", "c" },
        { { "ab", { 0 }, { 0 } }, { "c", { 1 }, { 1 } } } },
    { "empty displayed words are skipped", "a  b", { "a", "b" }, { { "a", { 0 }, { 0 } }, { "b", { 2 }, { 1 } } } },
    { "blank displayed words are skipped", "a \n \u3000 \u00a0 b", { "a", "b" },
        { { "a", { 0 }, { 0 } }, { "b", { 4 }, { 1 } } } },
    { "Japanese full stop and comma standing alone are skipped", "\u4eca\u65e5\u306f \u3001 \u6674\u308c \u3002 \u3067\u3059",
        { "\u4eca\u65e5\u306f", "\u6674\u308c", "\u3067\u3059" },
        { { "\u4eca\u65e5\u306f", { 0 }, { 0 } }, { "\u6674\u308c", { 2 }, { 1 } }, { "\u3067\u3059", { 4 }, { 2 } } } },
    { "a Japanese sentence shown as one word takes all its marks", "\u4eca\u65e5\u306f\u6674\u308c\u3067\u3059\u3002",
        { "\u4eca\u65e5", "\u306f", "\u6674\u308c", "\u3067\u3059" },
        { { "\u4eca\u65e5\u306f\u6674\u308c\u3067\u3059\u3002", { 0 }, { 0, 1, 2, 3 } } } },
    // The date keeps its spaces when read, so the run stops at the day and the rest waits for the next mark.
    { "a date mark groups its day", "on 1 January 2020 we", { "on", "1 January 2020", "we" },
        { { "on", { 0 }, { 0 } }, { "1 January 2020", { 1 }, { 1 } }, { "we", { 4 }, { 2 } } } },
    { "a fraction loses its slash", "3/4 cup", { "3/4", "cup" }, { { "34", { 0 }, { 0 } }, { "cup", { 1 }, { 1 } } } },
    { "a number with separators read as written", "1,000,000 people", { "1,000,000", "people" },
        { { "1,000,000", { 0 }, { 0 } }, { "people", { 1 }, { 1 } } } },
    { "a number with separators read without them", "1,000,000 people", { "1000000", "people" },
        { { "1000000", { 0 }, { 0 } }, { "people", { 1 }, { 1 } } } },
    // The currency sign strips to nothing, so it joins the number's run and its own mark is left waiting.
    { "a number with a thousands space takes the sign after it", "12 345,67 \u20ac", { "12 345,67", "\u20ac" },
        { { "1234567", { 0, 1, 2 }, { 0 } } } },
    { "an ampersand is compared escaped", "Tom & Jerry R&D", { "Tom", "&amp;", "Jerry", "R&amp;D" },
        { { "Tom", { 0 }, { 0 } }, { "&amp;", { 1 }, { 1 } }, { "Jerry", { 2 }, { 2 } }, { "R&amp;D", { 3 }, { 3 } } } },
    { "Arabic words with an Arabic comma", "\u0645\u0631\u062d\u0628\u0627\u060c \u064a\u0627 \u0639\u0627\u0644\u0645.",
        { "\u0645\u0631\u062d\u0628\u0627", "\u064a\u0627", "\u0639\u0627\u0644\u0645" },
        { { "\u0645\u0631\u062d\u0628\u0627", { 0 }, { 0 } }, { "\u064a\u0627", { 1 }, { 1 } },
            { "\u0639\u0627\u0644\u0645", { 2 }, { 2 } } } },
    { "an Arabic word with its vowel marks", "\u0643\u064e\u062a\u064e\u0628\u064e", { "\u0643\u064e\u062a\u064e\u0628\u064e" },
        { { "\u0643\u064e\u062a\u064e\u0628\u064e", { 0 }, { 0 } } } },
    { "an Arabic name spoken as one mark", "\u0639\u0628\u062f \u0627\u0644\u0644\u0647", { "\u0639\u0628\u062f \u0627\u0644\u0644\u0647" },
        { { "\u0639\u0628\u062f\u0627\u0644\u0644\u0647", { 0, 1 }, { 0 } } } },
    { "Devanagari words with spacing marks and a danda", "\u0928\u092e\u0938\u094d\u0924\u0947 \u0926\u0941\u0928\u093f\u092f\u093e\u0964",
        { "\u0928\u092e\u0938\u094d\u0924\u0947", "\u0926\u0941\u0928\u093f\u092f\u093e" },
        { { "\u0928\u092e\u0938\u094d\u0924\u0947", { 0 }, { 0 } }, { "\u0926\u0941\u0928\u093f\u092f\u093e", { 1 }, { 1 } } } },
    // A mark holding a space loses its spacing marks with the space, so the second word no longer fits the run.
    { "a Devanagari mark with a space loses its spacing marks",
        "\u0928\u092e\u0938\u094d\u0924\u0947 \u0926\u0941\u0928\u093f\u092f\u093e \u092b\u093f\u0930",
        { "\u0928\u092e\u0938\u094d\u0924\u0947 \u0926\u0941\u0928\u093f\u092f\u093e", "\u092b\u093f\u0930" },
        { { "\u0928\u092e\u0938\u094d\u0924\u0947\u0926\u0941\u0928\u092f", { 0 }, { 0 } }, { "\u092b\u093f\u0930", { 2 }, { 1 } } } },
    { "Bengali words with spacing marks and a danda", "\u09ac\u09be\u0982\u09b2\u09be \u09ad\u09be\u09b7\u09be\u0964",
        { "\u09ac\u09be\u0982\u09b2\u09be", "\u09ad\u09be\u09b7\u09be" },
        { { "\u09ac\u09be\u0982\u09b2\u09be", { 0 }, { 0 } }, { "\u09ad\u09be\u09b7\u09be", { 1 }, { 1 } } } },
    { "a Bengali mark with a space loses its spacing marks", "\u09ac\u0987 \u09ac\u09be\u0982\u09b2\u09be \u09ad\u09be\u09b7\u09be",
        { "\u09ac\u0987 \u09ac\u09be\u0982\u09b2\u09be", "\u09ad\u09be\u09b7\u09be" },
        { { "\u09ac\u0987\u09ac\u09b2", { 0 }, { 0 } }, { "\u09ad\u09be\u09b7\u09be", { 2 }, { 1 } } } },
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside AlignmentCase.
// Failures then show the case name instead of a dump of the object's bytes.
void PrintTo(const AlignmentCase& c, std::ostream* os)
{
    *os << c.name;
}

class Alignment : public testing::TestWithParam<AlignmentCase> { };

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique.
// Other characters become "_", so two cases whose names differ only in punctuation, such as "a b"
// and "a-b", would clash.
std::string CaseName(const testing::TestParamInfo<AlignmentCase>& info)
{
    std::string name;
    // std::isalnum is undefined for negative values, which a plain char can hold, hence the cast.
    for (char c : info.param.name)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

}

// Runs one row of the table through the reader and the alignment. The times rise from mark to
// mark, so the file reads as a single packet and no offset is added to them.
TEST_P(Alignment, GroupsDisplayedWordsWithTheirMarks)
{
    const auto& c = GetParam();
    Tests::SpeechMarkFile file;
    std::vector<Tests::WordMarkLine> lines;
    for (size_t k = 0; k < c.marks.size(); ++k) {
        lines.push_back({ static_cast<int>(100 * (k + 1)), c.marks[k] });
        // A viseme follows each word at the same time, so the test also shows that the indexes in
        // pollyWords count words only.
        lines.push_back({ static_cast<int>(100 * (k + 1)), "p", "viseme" });
    }
    file.Write(lines);
    ASSERT_TRUE(AWSPollySpeechMark::ReadFile());

    const WordTextHighlight wth(Split(c.shownText), AWSPollySpeechMark::allSpeechesMark);

    std::vector<WordSpeechToText> expected;
    // A group starts with its first mark, and mark k is written at 100 * (k + 1). For "euros" in
    // the thousands case the first mark is 3, so the expected timer is 400.
    for (const auto& group : c.expected)
        expected.push_back({ group.word, group.ocrWords, group.pollyWords, 100 * (group.pollyWords.front() + 1) });
    EXPECT_EQ(wth.wordsToHighlight, expected);
    EXPECT_EQ(wth.GetWordsToHighlight(), wth.wordsToHighlight);
}

INSTANTIATE_TEST_SUITE_P(WordTextHighlight, Alignment, testing::ValuesIn(AlignmentCases), CaseName);

// Checks rules that hold across a whole sentence rather than exact groups. The marks are built by
// hand and bypass the reader, so they are given as it would leave them, with "10000" already
// without its space.
TEST(WordTextHighlight, GroupsAscendAndTakeEveryMarkOnce)
{
    const std::vector<std::string> words = Split("Le 1er janvier, l'\u00e9cole ouvre : 10 000 \u00e9l\u00e8ves & 300 profs !");
    const std::vector<SpeechMark> marks = { { 10, "word", "Le" }, { 200, "word", "1er" }, { 400, "word", "janvier" },
        { 700, "word", "l'" }, { 750, "word", "\u00e9cole" }, { 1100, "word", "ouvre" }, { 1500, "word", "10000" },
        { 2000, "word", "\u00e9l\u00e8ves" }, { 2400, "word", "&amp;" }, { 2600, "word", "300" },
        { 2900, "word", "profs" } };

    const WordTextHighlight wth(words, marks);

    ASSERT_FALSE(wth.wordsToHighlight.empty());
    int lastOcr = -1;
    int lastPolly = -1;
    for (const auto& group : wth.wordsToHighlight) {
        ASSERT_FALSE(group.ocrWords.empty());
        ASSERT_FALSE(group.pollyWords.empty());
        // Shown words have to rise from group to group but may leave gaps, since a word that is
        // not spoken belongs to no group.
        for (int index : group.ocrWords) {
            EXPECT_GT(index, lastOcr) << group.word;
            lastOcr = index;
        }
        // Marks are held to a stricter rule: each index is exactly one above the last, so none is
        // skipped, repeated or out of order.
        for (int index : group.pollyWords)
            EXPECT_EQ(index, ++lastPolly) << group.word;
        EXPECT_EQ(group.timer, marks[static_cast<size_t>(group.pollyWords.front())].time);
    }
    // Without this check, an alignment that stopped early would still pass the loop above.
    EXPECT_EQ(lastPolly, static_cast<int>(marks.size()) - 1);
}

TEST(WordTextHighlight, NoMarksOrNoWordsGiveNoGroups)
{
    EXPECT_TRUE(WordTextHighlight({ "a", "b" }, {}).wordsToHighlight.empty());
    EXPECT_TRUE(WordTextHighlight({}, { { 0, "word", "a" } }).wordsToHighlight.empty());
}

// The word list is not empty here, unlike in the test before: "" splits into one empty word and
// three spaces into four. The pieces are empty, blank or bare punctuation, and none of them may
// take a mark.
TEST(WordTextHighlight, ShownTextsWithNothingToSpeakGiveNoGroups)
{
    const std::vector<SpeechMark> marks = { { 0, "word", "a" }, { 90, "word", "b" } };
    for (const std::string text : { "", " ", "   ", "\u3002 \u3001", "\t\n \u0085 \u2028" }) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(WordTextHighlight(Split(text), marks).wordsToHighlight.empty());
    }
}

TEST(WordTextHighlight, WhiteSpaceIsTheControlSpacesNextLineAndEverySeparator)
{
    using Corvane::Scripts::Tools::Speech::SpeechCharacters;
    const std::vector<std::pair<char32_t, bool>> cases = {
        { U'\t', true }, { U'\n', true }, { U'\v', true }, { U'\f', true }, { U'\r', true }, { U' ', true },
        { 0x85, true }, { 0xA0, true }, { 0x1680, true }, { 0x2003, true }, { 0x2028, true }, { 0x2029, true },
        { 0x202F, true }, { 0x3000, true },
        // Not white space: the other control characters and the invisible format characters.
        { 0x00, false }, { 0x1C, false }, { 0x1F, false }, { 0x200B, false }, { 0x180E, false }, { 0xFEFF, false },
        { U'a', false }, { U'_', false },
    };
    // The cast makes the stream print the code point as a hexadecimal number, which identifies
    // characters that cannot be seen.
    for (const auto& [c, expected] : cases)
        EXPECT_EQ(SpeechCharacters::IsWhiteSpace(c), expected) << std::hex << static_cast<uint32_t>(c);
}

// Joins the cleaned words at the given indexes in the order of the list, not of the text, so { 3,
// 0 } gives "x" before "RampD". Indexes outside the list, negative ones included, are skipped and
// the rest are still joined.
TEST(WordTextHighlight, GetSumOfWordsCleansAndConcatenatesInListOrder)
{
    Tests::LogCapture log;
    const WordTextHighlight wth({ "R&D,", "<b>", "\u00ab l'\u00e9t\u00e9 \u00bb", "x" },
        { { 0, "word", "R&amp;D" }, { 5, "word", "l'" }, { 9, "word", "\u00e9t\u00e9!" } });

    struct Case {
        std::vector<int> indexes;
        std::string type;
        std::string expected;
    };
    // Shown words are escaped before punctuation is stripped: "R&D," becomes "R&amp;D," and then
    // "RampD", and "<b>" becomes "&lt;b&gt;" and then "ltbgt". Mark values are not escaped again,
    // or "R&amp;D" would end as "RampampD". Spaces inside a word survive, as in " lété ". Index 3
    // is valid for the four shown words but not for the three marks, so it gives an empty text
    // there.
    const std::vector<Case> cases = {
        { { 0, 1 }, WordTextHighlight::OCR, "RampDltbgt" },
        { { 3, 0 }, WordTextHighlight::OCR, "xRampD" },
        { { 2 }, WordTextHighlight::OCR, " l\u00e9t\u00e9 " },
        { { 1, 2 }, WordTextHighlight::POLLY, "l\u00e9t\u00e9" },
        { { 0 }, "anything", "RampD" },
        { {}, WordTextHighlight::OCR, "" },
        { { 7, -1, 3 }, WordTextHighlight::OCR, "x" },
        { { 3 }, WordTextHighlight::POLLY, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(wth.GetSumOfWords(c.indexes, c.type), c.expected);
    }
    // One capture spans all the cases, so this looks for the line logged by the case with indexes
    // 7 and -1.
    EXPECT_TRUE(log.Contains("index 7")) << log.Joined();
}

// This cleaning differs from the one the reader applies to mark values. It removes the underscore,
// which the reader keeps, and it keeps white space, numbers such as the superscript two and
// spacing vowel signs, which the reader drops. That last difference is why a Devanagari mark
// holding a space no longer fits all its shown words in the alignment cases.
TEST(WordTextHighlight, CleanWordForSpecialCharStripsPunctuationAndSymbols)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        { "hello,", "hello" },
        { "\u00abmot\u00bb", "mot" },
        { "(a)[b]{c}", "abc" },
        { "snake_case", "snakecase" },
        { "l\u2019arbre", "larbre" },
        { "$5+3=8", "538" },
        { "a\u2013b\u2014c", "abc" },
        { "x\u00b2 \u00bd", "x\u00b2 \u00bd" }, // other numbers are neither punctuation nor symbols
        { "\u00a9\u2122\u00b0^`", "" },
        { "\U0001F600ok", "ok" },
        { "\u0645\u0631\u062d\u0628\u0627\u060c\u061f", "\u0645\u0631\u062d\u0628\u0627" },
        { "\u0926\u0941\u0928\u093f\u092f\u093e\u0964", "\u0926\u0941\u0928\u093f\u092f\u093e" },
        { "\u6674\u308c\u3002\u300c\u300d\u30fb", "\u6674\u308c" },
        { "a b\t", "a b\t" },
        { "caf\u00e9\u0301", "caf\u00e9\u0301" },
        { "bad\xff", "bad" },
        { "", "" },
    };
    for (const auto& [word, expected] : cases)
        EXPECT_EQ(WordTextHighlight::CleanWordForSpecialChar(word), expected) << word;
}

// The ampersand has to be replaced first, or the one in a freshly written "&lt;" would be escaped
// again and "<" would end as "&amp;lt;". Text that is already escaped gets escaped a second time,
// as the "&lt;" case shows, so call this once per word.
TEST(WordTextHighlight, CleanWordForPollyEscapesAmpersandFirst)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        { "a&b<c>d", "a&amp;b&lt;c&gt;d" },
        { "&lt;", "&amp;lt;" },
        { "<<&>>", "&lt;&lt;&amp;&gt;&gt;" },
        { "plain", "plain" },
        { "", "" },
    };
    for (const auto& [word, expected] : cases)
        EXPECT_EQ(WordTextHighlight::CleanWordForPolly(word), expected) << word;
}

// Joins both halves: group timers have to be the shifted times, not those written in the file.
// "Four" is stored at 5 but starts at 1400 + 5 = 1405, and "six" at 1400 + 800 + 7 = 2207. With
// the raw times its highlight would come before that of "One".
TEST(WordTextHighlight, GroupsOfAThreePacketReadingStartOnOneTimeLine)
{
    Tests::SpeechMarkFile file;
    // These marks carry punctuation but no space or slash, so the reader leaves them as they are
    // and "two," reaches the alignment with its comma.
    file.Write({ { 6, "One" }, { 400, "two," }, { 900, "three." }, { 5, "Four" }, { 350, "five" }, { 7, "six" },
        { 300, "seven" } });
    ASSERT_TRUE(AWSPollySpeechMark::ReadFile({ 1400, 800, 600 }));

    const WordTextHighlight wth(Split("One two, three. Four five six seven."), AWSPollySpeechMark::allSpeechesMark);

    std::vector<int> timers;
    for (const auto& group : wth.wordsToHighlight)
        timers.push_back(group.timer);
    EXPECT_EQ(timers, (std::vector<int> { 6, 400, 900, 1405, 1750, 2207, 2500 }));
    EXPECT_EQ(AWSPollySpeechMark::endOfSpeechInMs, 5500);
}
