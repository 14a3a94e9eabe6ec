// The main road end to end, the whole app run headless from scripts against the local services started here: a
// photographed French page and a pasted English paragraph reach the result page, the text turns to landscape and
// back, and a recognition begun while the services are down waits on the no-connection state until a retry.

#include "Engine/Core/GameObject.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/Text/RichText.h"
#include "Engine/Text/TextElement.h"
#include "Scripts/Screens/ResultPageInUse.h"
#include "Scripts/Screens/ScreenResultatManager.h"
#include "Scripts/Tools/Stores/ScreenVars.h"
#include "Support/AppRunFixture.h"
#include "Support/LogCapture.h"
#include "Support/PagePhoto.h"
#include "Support/Screenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using Corvane::Scripts::Screens::ResultPageInUse;
using Corvane::Scripts::Screens::ScreenResultatManager;

// The photo is made from this same text, so what the app recognises can be measured against what
// was printed.
const char* const kFrenchPage = Tests::kPrintedFrenchPage;

// It must stay free of newlines: it is put into a script after the clipboard command, and a
// newline ends a command there.
const char* const kEnglishParagraph = "The river runs past the old mill, where children gather on warm evenings to watch the boats drift "
                                      "slowly towards the sea, and the baker's dog sleeps in the last patch of sunlight.";

// Cuts at white space, lowers the case and drops punctuation, so "The baker's dog," gives "the",
// "bakers", "dog". Case and punctuation misread by the recognition therefore cost nothing in
// WordsMatched.
std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        std::string kept;
        // Bytes of accented letters in UTF-8 are negative where char is signed, and ispunct and
        // tolower are undefined for such values; unsigned char keeps them in range.
        for (unsigned char c : word)
            if (!std::ispunct(c))
                kept += static_cast<char>(std::tolower(c));
        // A piece made of punctuation alone, such as a lone dash, ends up empty and would
        // otherwise count as a word.
        if (!kept.empty())
            words.push_back(kept);
    }
    return words;
}

// The share of the page's words found, in order, in the shown text (a longest common subsequence of words).
double WordsMatched(const std::string& expected, const std::string& shown)
{
    const auto a = Words(expected), b = Words(shown);
    // best[i][j] is the longest match between the first i expected words and the first j shown
    // ones. The extra row and column of zeros stand for no words, so the loops can start at 1 and
    // read i - 1 and j - 1.
    std::vector<std::vector<int>> best(a.size() + 1, std::vector<int>(b.size() + 1, 0));
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j)
            best[i][j] = a[i - 1] == b[j - 1] ? best[i - 1][j - 1] + 1 : std::max(best[i - 1][j], best[i][j - 1]);
    // Expected "le chat dort" against shown "le chien dort" matches 2 words of 3, about 0.67.
    // Extra shown words do not lower the share, because the division is by the expected count. An
    // empty expected text gives 0 and avoids dividing by zero.
    return a.empty() ? 0 : double(best[a.size()][b.size()]) / double(a.size());
}

struct MainRoadTest : Tests::AppRunFixture {
    std::string PageJpeg() override { return Tests::PhotographedPage(kFrenchPage, 1400, 1000, 30); }

    // The result page in use, its text as the reader sees it.
    static ScreenResultatManager* Page() { return ResultPageInUse::Get(); }
    // The markup goes first and the escapes are undone after it. The other way round, an escaped
    // character of the text could be taken for the start of a tag.
    static std::string Shown(ScreenResultatManager* page)
    {
        return Engine::RichText::Unescape(Engine::RichText::ShownText(page->detectedTextUI->text()));
    }

    static std::string ScreenshotPath(const std::string& name) { return Tests::ScreenshotPath("result-" + name); }

    // Pixels of the screenshot: the reader's text colour (black) on its background (white) where the text is, and
    // background only in the empty space below a text that ends in view.
    enum class TextEnds { BelowView, InView };
    // Works on a screenshot file, so the script must have written it before the check runs.
    // TextEnds::InView adds the test of the empty space and suits only a text short enough to end
    // above the bottom bar.
    static void ExpectTextOnReaderBackground(const std::string& file, TextEnds textEnds = TextEnds::BelowView)
    {
        auto shot = Engine::Texture2D::LoadPNG(file);
        ASSERT_TRUE(shot) << file;
        const int w = shot->width(), h = shot->height();
        // Counts the pixels that pass the test between two rows given from the top, leaving 30
        // columns out on each side. GetPixel32 numbers its rows from the bottom, hence h - 1 - y.
        auto count = [&](int y0, int y1, auto test) {
            int n = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = 30; x < w - 30; ++x)
                    n += test(shot->GetPixel32(x, h - 1 - y));
            return n;
        };
        // Dark leaves room for smoothed letter edges, while white has to be exact, so a slightly
        // tinted background fails.
        auto dark = [](Engine::Color32 p) { return p.r < 60 && p.g < 60 && p.b < 60; };
        auto white = [](Engine::Color32 p) { return p.r == 255 && p.g == 255 && p.b == 255; };
        // Under the top bar (80 pixels at half scale): the first lines of text.
        const int textTop = h * 160 / 1920 + 10, textBottom = textTop + h / 8;
        // For a shot 540 wide and 960 high, textTop is 80 + 10 = 90 and textBottom 90 + 120 = 210,
        // so the area is 120 * 480 = 57600 pixels. More than 288 of them must be dark and more
        // than 28800 white.
        const int area = (textBottom - textTop) * (w - 60);
        EXPECT_GT(count(textTop, textBottom, dark), area / 200) << file;
        EXPECT_GT(count(textTop, textBottom, white), area / 2) << file;
        if (textEnds == TextEnds::InView) {
            // Above the bottom bar (100 pixels at half scale), past the end of the text: background only.
            const int barTop = h - h * 200 / 1920;
            // At a height of 960 the bar begins at 960 - 100 = 860, so rows 740 to 855 are looked
            // at; the last 4 rows before the bar are left out. One pixel that is not white fails
            // the check.
            EXPECT_EQ(count(barTop - h / 8, barTop - 4, [&](Engine::Color32 p) { return !white(p); }), 0) << file;
        }
    }
};

}

TEST_F(MainRoadTest, APhotographedFrenchPageIsShownInTheReadersFontAndTurnsToLandscapeAndBack)
{
    Tests::LogCapture log;
    // Kept outside the steps, so that the checks after each turn can compare with the text first
    // recognised.
    std::string portraitText;
    // Each step pairs a script with a check that runs after it while the app is still up, so a
    // check can read the live page and the screenshots its script has just written.
    const int status = RunApp({
        { PhotoScript() +
          "screenshot " + ScreenshotPath("fr-portrait") + "\n",
            [&] {
                auto* page = Page();
                ASSERT_NE(page, nullptr);
                EXPECT_FALSE(page->IsLandscapePage());
                portraitText = page->screenVars->detectedText;
                // A recognition may miss a few words: 95 of 100 in order are enough. The stored
                // text and the shown text are measured apart, so a loss in the display is not
                // mistaken for one in the recognition.
                EXPECT_GE(WordsMatched(kFrenchPage, portraitText), 0.95) << portraitText;
                EXPECT_GE(WordsMatched(kFrenchPage, Shown(page)), 0.95) << Shown(page);
                // rfind from position 0 can match only at the very start, so this asks that the
                // text begins with the font tag.
                EXPECT_EQ(page->detectedTextUI->text().rfind("<font=\"Andika\\Andika\">", 0), 0u);
                ExpectTextOnReaderBackground(ScreenshotPath("fr-portrait"));
            } },
        { "orientation landscape-right\n"
          "frames 3\n"
          "expect-active Screen_Resultat_Landscape\n"
          "expect-inactive Screen_Resultat\n"
          "screenshot " + ScreenshotPath("fr-landscape") + "\n",
            [&] {
                auto* page = Page();
                ASSERT_TRUE(page && page->IsLandscapePage());
                // Compared exactly, without the 0.95 allowance, because turning the device must
                // carry the text over unchanged.
                EXPECT_EQ(page->screenVars->detectedText, portraitText);
                EXPECT_GE(WordsMatched(kFrenchPage, Shown(page)), 0.95);
                ExpectTextOnReaderBackground(ScreenshotPath("fr-landscape"));
            } },
        { "orientation portrait\n"
          "frames 3\n"
          "expect-active Screen_Resultat\n"
          "expect-inactive Screen_Resultat_Landscape\n",
            [&] {
                auto* page = Page();
                ASSERT_TRUE(page && !page->IsLandscapePage());
                EXPECT_EQ(page->screenVars->detectedText, portraitText);
            } },
    });
    EXPECT_EQ(status, 0);
}

TEST_F(MainRoadTest, APastedEnglishParagraphIsShownWholeWithAJapaneseInterface)
{
    Tests::LogCapture log;
    const int status = RunApp({ { std::string("wait 1.5\n"
                                              "clipboard ")
                                      + kEnglishParagraph + "\n"
                                      "frames 2\n"
                                      "tap Screen_Capture/BottomMenu/PasteButton\n"
                                      "wait-until-active 5 Screen_CaptureProcessing\n"
                                      "wait-until-active 30 Screen_Resultat\n"
                                      "frames 3\n"
                                      "screenshot " + ScreenshotPath("ja-portrait") + "\n"
                                      "orientation landscape-left\n"
                                      "frames 3\n"
                                      "screenshot " + ScreenshotPath("ja-landscape") + "\n",
                                  [&] {
                                      auto* page = Page();
                                      // This check runs after the whole script, so the page in use
                                      // is already the landscape one, and the portrait picture is
                                      // read from its file.
                                      ASSERT_TRUE(page && page->IsLandscapePage());
                                      // A pasted text goes through no image recognition, so it
                                      // must arrive letter for letter.
                                      EXPECT_EQ(page->screenVars->detectedText, kEnglishParagraph);
                                      std::string shown = Shown(page);
                                      // The shown text may carry spaces at its end that the pasted
                                      // one does not have. Only those are dropped; a difference
                                      // anywhere else still fails.
                                      while (!shown.empty() && shown.back() == ' ')
                                          shown.pop_back();
                                      EXPECT_EQ(shown, kEnglishParagraph);
                                      // In portrait the paragraph ends well above the bottom bar,
                                      // so the space below it can be checked too; the landscape
                                      // shot is checked only for its first lines.
                                      ExpectTextOnReaderBackground(ScreenshotPath("ja-portrait"), TextEnds::InView);
                                      ExpectTextOnReaderBackground(ScreenshotPath("ja-landscape"));
                                  } } },
        { { "language", "Japanese" } });
    EXPECT_EQ(status, 0);
}

TEST_F(MainRoadTest, ARecognitionBegunWithTheServicesDownWaitsForARetryThenReachesTheResult)
{
    Tests::LogCapture log;
    const int status = RunApp({
        { "wait 1\n"
          "tap Screen_Capture/BottomMenu/PhotoButton\n"
          "expect-active Screen_Edit_Image\n",
            [&] {
                // The connection goes with the services, before the processing page opens.
                StopServices();
                online = false;
            } },
        { "wait-until-active 5 Screen_CaptureProcessing\n"
          "wait 1\n"
          "expect-active Screen_CaptureProcessing/NoConnection\n"
          "expect-active Screen_CaptureProcessing/NoConnection/Retry\n"
          "expect-inactive Screen_Resultat\n",
            [&] {
                // The services are back before the connection is, and both before the next script
                // taps Retry, so the retry finds everything it needs.
                RestartServices();
                online = true;
            } },
        { "tap Screen_CaptureProcessing/NoConnection/Retry\n"
          "expect-active Screen_CaptureProcessing/Loading\n"
          "wait-until-active 90 Screen_Resultat\n",
            [&] {
                auto* page = Page();
                ASSERT_NE(page, nullptr);
                // No second photo is taken after the outage: the words must come from the picture
                // that was waiting on the processing page.
                EXPECT_GE(WordsMatched(kFrenchPage, page->screenVars->detectedText), 0.95) << page->screenVars->detectedText;
            } },
    });
    EXPECT_EQ(status, 0);
}
