// The translate toggle end to end: the whole app run headless from scripts against the local services (recognition,
// Apertium's Translate, Polly) started here. A photographed French page is translated to English by a tap and read
// aloud with an English voice, and the next tap shows the French again; with "autoTranslate" on and a French
// interface a new French result comes up translated by itself. Screenshots keep the label and the indicators in
// portrait and landscape, in English and in French.

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/Text/RichText.h"
#include "Engine/Text/TextElement.h"
#include "Scripts/Screens/ResultPageInUse.h"
#include "Scripts/Screens/ScreenResultatManager.h"
#include "Scripts/Tools/Language/ResultTranslationManager.h"
#include "Scripts/Tools/Speech/AWSPollySpeaker.h"
#include "Scripts/Tools/Stores/ScreenVars.h"
#include "Support/AppRunFixture.h"
#include "Support/WhenTrue.h"
#include "Support/LogCapture.h"
#include "Support/PagePhoto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using Corvane::Scripts::Screens::ResultPageInUse;
using Corvane::Scripts::Screens::ScreenResultatManager;
using Speaker = Corvane::Scripts::Tools::Speech::AWSPollySpeaker;

// The words "cat", "dog", "house" and "garden" that ExpectEnglish looks for come from chat, chien,
// maison and jardin here; changing these lines means changing that list.
const char* const kFrenchPage = "Le chat dort sur la table de la cuisine.\n"
                                "Le chien mange dans le jardin avec les enfants.\n"
                                "La maison est grande et la porte est rouge.";

// Reduces a text to its distinct words in lower case with all but letters dropped, so "table." and
// "Table" are one word, and order and line breaks stop mattering. In the default C locale the
// bytes of an accented letter are not letters: "déjà" becomes "dj". The unsigned char keeps those
// bytes from reaching isalpha as negative values, which it does not allow.
std::set<std::string> Words(const std::string& text)
{
    std::set<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        std::string kept;
        for (unsigned char c : word)
            if (std::isalpha(c))
                kept += static_cast<char>(std::tolower(c));
        if (!kept.empty())
            words.insert(kept);
    }
    return words;
}

using Tests::Watch;

// Asked afresh in each check rather than kept, because a turn of the device puts the other page in
// use. The callers test it for null first.
ScreenResultatManager* Page() { return ResultPageInUse::Get(); }

// Both halves are needed: an automatic translation raises isTranslationEnabled when it starts,
// before any answer, so the flag alone would end the wait too early.
bool TranslationShown()
{
    auto* page = Page();
    return page && page->screenVars->isTranslationEnabled && !page->translationManager->isTranslationPending();
}

struct TranslationRunTest : Tests::AppRunFixture {
    // Set in the constructor, which gtest runs before SetUp, so the choice is in place when the
    // fixture starts up.
    TranslationRunTest() { amazonStandIns = true; }
    std::string PageJpeg() override { return Tests::PhotographedPage(kFrenchPage, 1000, 700, 30); }

    // The script and the check both build the path here, so they meet at the same file:
    // "en-portrait" becomes screenshots/translation-en-portrait.png in the build directory.
    static std::string ScreenshotPath(const std::string& name)
    {
        return (fs::path(QUILBO_BINARY_DIR) / "screenshots" / ("translation-" + name + ".png")).string();
    }
    static std::string Shown(ScreenResultatManager* page)
    {
        return Engine::RichText::Unescape(Engine::RichText::ShownText(page->detectedTextUI->text()));
    }
    static std::string Label(ScreenResultatManager* page) { return page->translationManager->traductionToLabel->text(); }

    // The page shows an English translation of the French page: its own words, a few known ones right.
    static void ExpectEnglish(ScreenResultatManager* page, const std::string& french)
    {
        const std::string& text = page->screenVars->detectedText;
        const auto english = Words(text);
        for (const char* word : { "cat", "dog", "house", "garden" })
            EXPECT_TRUE(english.count(word)) << word << " in: " << text;
        // "chat" is also an English word, but the page is about a cat: finding it here means the
        // French word was left as it was.
        EXPECT_FALSE(english.count("chat")) << text;
        EXPECT_EQ(page->screenVars->baseText, french);
        EXPECT_TRUE(page->translationOn->activeSelf());
        EXPECT_FALSE(page->translationOff->activeSelf());
        // Compared as word sets, so spacing and line breaks on the label may differ from the
        // stored text.
        EXPECT_EQ(Words(Shown(page)), english);
    }

    // The label popup in a screenshot: a white pill above the bottom bar, with dark text on it (the part of the
    // page it covers is the reader's white here, so only the text tells it is there).
    static void ExpectLabelDrawn(const std::string& file)
    {
        auto shot = Engine::Texture2D::LoadPNG(file);
        // A failed ASSERT here leaves only this helper; the check that called it goes on.
        ASSERT_TRUE(shot) << file;
        const int w = shot->width(), h = shot->height();
        const bool portrait = h > w;
        // Rows from the top: the pill sits between 224 and 336 reference units over the bottom edge.
        const float unit = portrait ? h / 1920.0f : h / 1080.0f;
        // For a 540 by 960 shot the unit is 0.5, so the band runs from 960 - 168 + 4 = 796 to 960
        // - 112 - 4 = 844. The four pixels taken off at each end keep the pill's edge out of the
        // count.
        const int top = h - int(336 * unit) + 4, bottom = h - int(224 * unit) - 4;
        int dark = 0, white = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = w / 4; x < w * 3 / 4; ++x) {
                // y counts down from the top while the picture's rows count up from the bottom,
                // hence the flip: y = 0 reads row h - 1.
                const auto p = shot->GetPixel32(x, h - 1 - y);
                dark += p.r < 80 && p.g < 80 && p.b < 120;
                white += p.r == 255 && p.g == 255 && p.b == 255;
            }
        // Only the middle half of the width was scanned. With a 540 by 960 shot that is 48 rows by
        // 270 columns, 12960 pixels, of which more than 6480 must be pure white.
        const int area = (bottom - top) * (w / 2);
        // A line of caption text leaves about a hundred pixels of ink at this scale.
        EXPECT_GT(dark, 60) << file;
        EXPECT_GT(white, area / 2) << file;
    }
};

}

TEST_F(TranslationRunTest, APhotographedFrenchPageIsTranslatedReadAloudInEnglishAndShownInFrenchAgain)
{
    Tests::LogCapture log;
    fs::create_directories(fs::path(QUILBO_BINARY_DIR) / "screenshots");
    // Filled by the first check and read by the later ones through their captures, so the steps
    // cannot be reordered. Each entry pairs a piece of script with the check that follows it.
    std::string french;
    const std::string translate = "tap Screen_Resultat/BottomMenu/TranslateButton\n";
    const int status = RunApp({
        { PhotoScript(),
            [&] {
                auto* page = Page();
                ASSERT_TRUE(page && !page->IsLandscapePage());
                french = page->screenVars->detectedText;
                ASSERT_TRUE(Words(french).count("chat")) << french;
                EXPECT_FALSE(page->screenVars->isTranslationEnabled);
                EXPECT_TRUE(page->translationOff->activeSelf());
                // Gives the scripts names they can wait on. The steps below wait for them, so the
                // watches have to be registered in this earlier check.
                Watch("TranslationShown", TranslationShown);
                Watch("ReadingAloud", [] { return Speaker::isTimerRunning; });
            } },
        { translate + "wait-until-active 60 TranslationShown\n"
                      "frames 3\n"
                      "screenshot " + ScreenshotPath("en-portrait") + "\n",
            [&] {
                auto* page = Page();
                ASSERT_NE(page, nullptr);
                ExpectEnglish(page, french);
                EXPECT_EQ(Label(page), "French > English");
                EXPECT_TRUE(page->translationManager->traductionToLabelPopup->activeInHierarchy());
                ExpectLabelDrawn(ScreenshotPath("en-portrait"));
            } },
        // Read aloud: the English text, with an English voice.
        { "tap Screen_Resultat/BottomMenu/SpeechButton\n"
          "wait-until-active 120 ReadingAloud\n",
            [&] {
                auto* page = Page();
                ASSERT_NE(page, nullptr);
                EXPECT_EQ(Speaker::voiceIsoCode, "en-GB");
                // The speaker's current voice is known by its id; its language is looked up in the
                // list of voices, and an id not in that list ends the check.
                const auto voice = std::find_if(Speaker::allVoices.begin(), Speaker::allVoices.end(),
                    [](const auto& v) { return v.Id == Speaker::actualVoiceID; });
                ASSERT_NE(voice, Speaker::allVoices.end()) << Speaker::actualVoiceID;
                EXPECT_EQ(voice->LanguageCode.rfind("en", 0), 0u) << voice->LanguageCode;
                EXPECT_EQ(Words(Speaker::currentTextSaved), Words(page->screenVars->detectedText));
            } },
        { "tap Screen_Resultat/BottomMenu/PauseButton\n"
          "frames 2\n"
          "orientation landscape-right\n"
          "frames 3\n"
          "expect-active Screen_Resultat_Landscape\n"
          "screenshot " + ScreenshotPath("en-landscape") + "\n",
            [&] {
                auto* page = Page();
                ASSERT_TRUE(page && page->IsLandscapePage());
                ExpectEnglish(page, french);
                // The label read "French > English" when the translation arrived. After the turn
                // it names the target first, while the text itself is still the English one.
                EXPECT_EQ(Label(page), "English > French");
                ExpectLabelDrawn(ScreenshotPath("en-landscape"));
            } },
        { "orientation portrait\n"
          "frames 3\n"
          "expect-active Screen_Resultat\n" + translate + "frames 3\n"
          "screenshot " + ScreenshotPath("en-portrait-source") + "\n",
            [&] {
                auto* page = Page();
                ASSERT_TRUE(page && !page->IsLandscapePage());
                // Here the whole string is compared: the French text has to come back exactly, not
                // just with the same words.
                EXPECT_EQ(page->screenVars->detectedText, french);
                EXPECT_FALSE(page->screenVars->isTranslationEnabled);
                EXPECT_TRUE(page->translationOff->activeSelf());
                EXPECT_FALSE(page->translationOn->activeSelf());
                EXPECT_EQ(Speaker::instance->voiceCulture, "fr");
                EXPECT_TRUE(Words(Shown(page)).count("chat"));
                EXPECT_EQ(Label(page), "English > French");
                ExpectLabelDrawn(ScreenshotPath("en-portrait-source"));
            } },
    },
        { { "language", "English" }, { "targetLanguageCode", "en" } });
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(log.Contains("Translation failed"));
}

TEST_F(TranslationRunTest, ANewFrenchResultIsTranslatedByItselfWithAFrenchInterface)
{
    Tests::LogCapture log;
    fs::create_directories(fs::path(QUILBO_BINARY_DIR) / "screenshots");
    std::string french;
    // The first entry takes no photo; it only registers the watch before the next script waits on
    // it.
    const int status = RunApp({
        { "wait 1\n",
            [&] { Watch("TranslationShown", TranslationShown); } },
        { "tap Screen_Capture/BottomMenu/PhotoButton\n"
          "wait-until-active 5 Screen_CaptureProcessing\n"
          "wait-until-active 90 Screen_Resultat\n"
          "wait-until-active 60 TranslationShown\n"
          "frames 3\n"
          "screenshot " + ScreenshotPath("fr-portrait") + "\n",
            [&] {
                auto* page = Page();
                ASSERT_NE(page, nullptr);
                // Taken from baseText, because by now detectedText already holds the English
                // translation.
                french = page->screenVars->baseText;
                ASSERT_TRUE(Words(french).count("chat")) << french;
                ExpectEnglish(page, french);
                EXPECT_EQ(Label(page), "Français > Anglais");
                ExpectLabelDrawn(ScreenshotPath("fr-portrait"));
            } },
        { "orientation landscape-left\n"
          "frames 3\n"
          "expect-active Screen_Resultat_Landscape\n"
          "screenshot " + ScreenshotPath("fr-landscape") + "\n",
            [&] {
                auto* page = Page();
                ASSERT_TRUE(page && page->IsLandscapePage());
                ExpectEnglish(page, french);
                EXPECT_EQ(Label(page), "Anglais > Français");
                ExpectLabelDrawn(ScreenshotPath("fr-landscape"));
            } },
    },
        { { "language", "French" }, { "targetLanguageCode", "en" }, { "autoTranslate", "True" } });
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(log.Contains("Translation failed"));
}
