/*
 * Checks which letters the confusion groups mark and in which colour, in three places: the page's
 * rich text, the text built whole by the rendered-text manager, and the quads drawn under the
 * letters. The helpers read marks out of rich text and count the expected ones separately by plain
 * string search. The fixture's page supplies the store, so a test sets the groups, sets the
 * detected or original text, runs the builder concerned and compares. ConfusionMarker is also
 * driven alone, with hand-written results for overlapping, repeated and empty groups.
 */
#include "Rendering/AdaptedTextScene.h"

#include "Engine/Text/RichText.h"
#include "Scripts/Tools/Rendering/ConfusionMarker.h"
#include "Scripts/Tools/Rendering/MarkColorDictionnary.h"

#include <gtest/gtest.h>

#include <regex>

using namespace Corvane::Scripts::Tools::Rendering;
using Corvane::Scripts::Tools::StringTools::WordHighLighting::WordHighlighter;

namespace {

// Colour is the "#RRGGBB" text from the tag and letters is what stands inside it, in the case the
// reader wrote.
struct Mark {
    std::string color;
    std::string letters;
    bool operator==(const Mark&) const = default;
};

// The confusion marks of a rich text, left to right.
std::vector<Mark> MarksIn(const std::string& rich)
{
    // The letters may hold no "<", so a mark with another inside it would not match as a whole,
    // and the counts would then show the nesting.
    static const std::regex pattern("<style=confusion:(#[0-9A-F]{6})>([^<]*)</style>");
    std::vector<Mark> marks;
    for (auto it = std::sregex_iterator(rich.begin(), rich.end(), pattern); it != std::sregex_iterator(); ++it)
        marks.push_back({ (*it)[1], (*it)[2] });
    return marks;
}

std::string AsciiLower(std::string text)
{
    // The cast matters because tolower is undefined for negative values, which the bytes of "é"
    // can be where char is signed. In the default C locale those bytes stay as they are.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Non-overlapping occurrences, left to right.
int Occurrences(const std::string& text, const std::string& group)
{
    int count = 0;
    // The search goes on behind the whole match, so "aa" is found once in "aaa". The group must
    // not be empty, or the search would stay in place.
    for (size_t at = text.find(group); at != std::string::npos; at = text.find(group, at + group.size()))
        ++count;
    return count;
}

std::vector<std::string> SplitCell(std::string cell)
{
    const std::string ideographic = "\xE3\x80\x80";
    // Japanese cells may be parted by the ideographic space, three bytes in UTF-8. Turning each
    // into a plain space leaves one separator to split on.
    for (size_t at = cell.find(ideographic); at != std::string::npos; at = cell.find(ideographic))
        cell.replace(at, ideographic.size(), " ");
    std::vector<std::string> groups;
    for (size_t start = 0; start <= cell.size();) {
        size_t space = cell.find(' ', start);
        // At the last group, space is npos and the length is huge; substr cuts it at the end of
        // the cell. "b d" gives "b" and "d", and an empty cell gives one empty group.
        groups.push_back(cell.substr(start, space - start));
        if (space == std::string::npos)
            break;
        start = space + 1;
    }
    return groups;
}

// The sample has to contain letters of each preset cell of its language, which the test asserts
// cell by cell.
struct PresetCase {
    const char* uiLanguage;
    const char* sample;
};

// GoogleTest builds a new fixture for each test, so settings saved by one do not reach the next
// through the page.
class ConfusionMarksTest : public ::testing::Test {
protected:
    Tests::AdaptedTextScene page;
};

}

// Every preset group of the three UI languages, alone, marks exactly its letters: in the page's words, in the
// whole-text builder, and as bands in the mesh.
TEST_F(ConfusionMarksTest, EachPresetGroupMarksExactlyItsLetters)
{
    const PresetCase cases[] = {
        { "French", "le bébé du boulanger dort près du pont ou bien mange une pomme en écoutant neuf quiz, 69 fois." },
        { "English", "the bad dog quickly jumps over a brown fox; no one knows when we move five 69 words." },
        { "Japanese", "いぬと\xE3\x80\x80りすが\xE3\x80\x80へやで\xE3\x80\x80くさを\xE3\x80\x80ちぎる。\xE3\x80\x80ぁおい\xE3\x80\x80るろわれ"
                      "\xE3\x80\x80めツシソン\xE3\x80\x80エヤラタ\xE3\x80\x80レルメヌ" },
    };
    for (const auto& preset : cases) {
        page.app->UpdateConfusionsList(preset.uiLanguage);
        // An empty list would let the loop below pass without checking anything.
        ASSERT_FALSE(page.app->confusionCellList.empty());
        // Marking ignores case, so the expected places are counted in a lowered copy of the
        // sample.
        const std::string lowered = AsciiLower(preset.sample);
        for (const std::string& cell : page.app->confusionCellList) {
            SCOPED_TRACE(std::string(preset.uiLanguage) + " \"" + cell + "\"");
            page.SetConfusion(cell);
            const std::vector<std::string> groups = SplitCell(cell);

            // These are the steps of Show without the font prefix, since the marked text itself is
            // examined before the bands are drawn.
            page.vars.detectedText = preset.sample;
            Corvane::Scripts::Tools::StringTools::ScreenResultOutputter::ScreenResultOutPutter::SetOutputterForProcessing(&page.vars, page.text);
            WordHighlighter::HighlightReadWord({ -1 });
            page.rendered->SetOriginalText(preset.sample);
            page.rendered->UpdateAdaptatedText("fr");

            int expected = 0, letters = 0;
            for (const auto& group : groups) {
                // Marks and letters are counted apart: "ou" stands three times in the French
                // sample, which makes 3 marks but 6 letters. Adding up the groups is right as long
                // as those of one cell share no letters in the sample.
                expected += Occurrences(lowered, group);
                letters += Occurrences(lowered, group) * static_cast<int>(Engine::Utf8::Decode(group).size());
            }
            ASSERT_GT(expected, 0) << "the sample holds no letter of the cell";
            for (const std::string& rich : { page.text->text(), page.rendered->adaptedText }) {
                std::vector<Mark> marks = MarksIn(rich);
                EXPECT_EQ(static_cast<int>(marks.size()), expected);
                for (const auto& mark : marks)
                    EXPECT_NE(std::find(groups.begin(), groups.end(), AsciiLower(mark.letters)), groups.end()) << mark.letters;
            }
            // With the tags taken away, the reader's text must be unchanged but for the space that
            // follows the last word.
            EXPECT_EQ(Engine::RichText::ShownText(page.rendered->adaptedText), std::string(preset.sample) + " ");

            page.text->SetText("<font=\"Andika\\Andika\">" + page.text->text());
            page.marks->DrawMarkTags(page.text->text());
            EXPECT_EQ(page.Shown(0, page.text->textInfo().characterCount), std::string(preset.sample) + " ");
            // The mesh has one quad for each marked letter, not one for each mark.
            EXPECT_EQ(static_cast<int>(page.marks->letterQuads().size()), letters);
        }
    }
}

// Matches never overlap and marks never nest: a longer group wins, a taken letter matches nothing, and groups made
// of "%" are searched like any other (and end).
TEST_F(ConfusionMarksTest, OverlappingAndPercentGroupsMarkOnceAndDoNotNest)
{
    const std::vector<std::string> light = MarkColorDictionnary::LightThemeMarkColor();
    auto open = [&](int slot) { return "<style=confusion:" + light[slot] + ">"; };
    const std::string close = "</style>";
    // In "abc" the group "ab" takes the "b", so "bc" finds nothing. In "a%%" the group "a%" takes
    // two characters and the "%" left over gets slot 1. An empty or repeated group uses up no
    // slot, and a "<" in the word comes out as another character, so it can't open a tag.
    struct Case {
        std::vector<std::string> groups;
        std::u32string word;
        std::string marked;
    } cases[] = {
        { { "ou", "o" }, U"tout", "t" + open(0) + "ou" + close + "t" },
        { { "b" }, U"Bob", open(0) + "B" + close + "o" + open(0) + "b" + close },
        { { "ab", "bc" }, U"abc", open(0) + "ab" + close + "c" },
        { { "%" }, U"100%%", "100" + open(0) + "%" + close + open(0) + "%" + close },
        { { "%%" }, U"a%%%", "a" + open(0) + "%%" + close + "%" },
        { { "a%", "%" }, U"a%%", open(0) + "a%" + close + open(1) + "%" + close },
        { { "%", "%" }, U"%", open(0) + "%" + close },
        { { "", "x" }, U"xx", open(0) + "x" + close + open(0) + "x" + close },
        { { "b" }, U"a<b", "a\xEE\x80\xBC" + open(0) + "b" + close },
    };
    for (const auto& c : cases) {
        ConfusionMarker marker(ConfusionMarker::PrepareGroups(c.groups));
        // AppendMarked adds to the string it is given, so each case starts with an empty one.
        std::string out;
        marker.AppendMarked(out, c.word, light);
        EXPECT_EQ(out, c.marked) << Engine::Utf8::Encode(c.word);
    }
}

// The colour is the group's place in the length-ordered list; the theme follows the saved background, and the
// whole-text builder keeps the light palette unless exports use the reader's background.
TEST_F(ConfusionMarksTest, ColoursFollowTheGroupsPlaceAndTheSavedTheme)
{
    const auto& light = MarkColorDictionnary::LightThemeMarkColor();
    const auto& dark = MarkColorDictionnary::DarkThemeMarkColor();
    // Nine groups of equal length keep the order given, "a" in slot 0 to "i" in slot 8, which
    // wraps to 0 in a palette of eight. The text is written backwards, so the first mark is that
    // of "i".
    page.SetConfusion("a b c d e f g h i");
    page.vars.detectedText = "ihgfedcba";
    Corvane::Scripts::Tools::StringTools::ScreenResultOutputter::ScreenResultOutPutter::SetOutputterForProcessing(&page.vars, page.text);
    WordHighlighter::HighlightReadWord({ -1 });
    std::vector<Mark> marks = MarksIn(page.text->text());
    ASSERT_EQ(marks.size(), 9u);
    EXPECT_EQ(marks.front(), (Mark { light[0], "i" }));   // the ninth group wraps to slot 0
    EXPECT_EQ(marks.back(), (Mark { light[0], "a" }));
    EXPECT_EQ(marks[1], (Mark { light[7], "h" }));

    // The field page is the colour expected on the page, whole the one in the whole-text builder's
    // result, and reading the band of the spoken word. The first two rows differ in the export
    // setting alone, which moves whole from light to dark.
    struct ThemeCase {
        const char* background;
        bool exportBackground;
        const std::string& page;
        const std::string& whole;
        const char* reading;
    } themes[] = {
        { "000000", false, dark[0], light[0], "#403718" },
        { "000000", true, dark[0], dark[0], "#403718" },
        { "000a66", true, light[0], light[0], "#FFFD54" },   // written in lower case: no theme, so theme 0
        { "123456", false, light[0], light[0], "#FFFD54" },
        { "FFFD54", false, light[0], light[0], "#FFFFFF" },
    };
    page.SetConfusion("o");
    for (const auto& theme : themes) {
        SCOPED_TRACE(theme.background);
        page.store->EditAppData("backgroundColor", std::string(theme.background));
        page.store->EditAppData("customBackgroundForExportEnabled", theme.exportBackground);
        // Word 0 is saved as the selected one, so it gets the reading band below although the
        // highlighter is called with -1.
        page.store->EditAppData("wordSelectedForAudio", int32_t(0));
        page.vars.detectedText = "mot";
        // The outputter still holds the addresses of vars and text from the start of the test, so
        // the new word is picked up without registering again.
        WordHighlighter::HighlightReadWord({ -1 });
        EXPECT_EQ(page.text->text(), "<link=\"TTC-0\"><style=readingWord:" + std::string(theme.reading) + ">m<style=confusion:" + theme.page + ">o</style>t </style></link>");
        page.rendered->SetOriginalText("mot");
        page.rendered->UpdateAdaptatedText("fr");
        // The whole text carries the confusion mark but neither the link nor the reading band.
        EXPECT_EQ(page.rendered->adaptedText, "m<style=confusion:" + theme.whole + ">o</style>t ");
    }
}

// The whole-text builder takes out only the app's own tags; an empty text gives one space, two spaces keep both.
TEST_F(ConfusionMarksTest, TheWholeTextKeepsTheReadersTextAndDropsOnlyTheAppsTags)
{
    page.SetConfusion("b");
    // The third case loses its font, size and link tags. In the fourth the reader typed text that
    // looks like tags; escaped, it stays, and just the "b" between is marked.
    struct Case {
        std::string input;
        std::string original;
        std::string adapted;
    } cases[] = {
        { "", "", " " },
        { "a  b", "a  b", "a  <style=confusion:#FFA8A8>b</style> " },
        { "<font=\"Andika\\Andika\"><size=150%><link=\"TTC-0\">ab</link></size>", "ab", "a<style=confusion:#FFA8A8>b</style> " },
        { Engine::RichText::Escape("<size=5000%>b</link>"), Engine::RichText::Escape("<size=5000%>b</link>"),
            Engine::RichText::Escape("<size=5000%>") + "<style=confusion:#FFA8A8>b</style>" + Engine::RichText::Escape("</link>") + " " },
    };
    for (const auto& c : cases) {
        page.rendered->SetOriginalText(c.input);
        // Setting a new original must clear the adapted text, or the result of the case before
        // would still be there.
        EXPECT_TRUE(page.rendered->adaptedText.empty());
        EXPECT_EQ(page.rendered->originalText, c.original);
        page.rendered->UpdateAdaptatedText("fr");
        EXPECT_EQ(page.rendered->adaptedText, c.adapted);
    }
}
