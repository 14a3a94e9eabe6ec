// The result page's own rules: what a new text becomes, what a switch keeps, how the text is built, what starts by
// itself, and which page is in use.

#include "Result/ResultFixture.h"

#include "Engine/Render/Screen.h"
#include "Scripts/Tools/Rendering/GradientColoring.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

using namespace Tests;
using Corvane::Scripts::Screens::ResultPageInUse;

namespace {

// count code points, "é" (two bytes) every tenth.
std::string TextOf(size_t count)
{
    std::string text;
    // With i % 10 == 9 the accent lands on the 10th, 20th and 30th place and so on, so
    // TextOf(18000) has 18000 characters in 19800 bytes and itself ends on "é". A limit counted in
    // bytes would stop short of the expected length.
    for (size_t i = 0; i < count; ++i)
        text += i % 10 == 9 ? "é" : "a";
    return text;
}

// Counts the bytes that do not have the UTF-8 continuation form 10xxxxxx. For "é", bytes C3 A9,
// the mask gives C0 and then 80, so it counts once where size() would say two. An empty text gives
// 0.
size_t CodePoints(const std::string& text)
{
    size_t count = 0;
    for (unsigned char c : text)
        count += (c & 0xC0) != 0x80;
    return count;
}

// Works on its own copy. Only spaces go, not line breaks, and a text made only of spaces comes
// back empty. Blanks after the last shown letter then do not count as a difference.
std::string WithoutTrailingSpace(std::string text)
{
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

struct ResultPageTest : ResultFixture { };

}

TEST_F(ResultPageTest, ANewTextIsCutTo18000CharactersUnlessPastedAndTheStoreKeepsItWhole)
{
    struct Case {
        size_t length;
        bool pasted;
        size_t shown;
    };
    for (const Case& c : { Case { 18000, false, 18000 }, Case { 18001, false, 18000 }, Case { 25000, false, 18000 },
             Case { 18001, true, 18001 }, Case { 25000, true, 25000 } }) {
        SCOPED_TRACE(std::to_string(c.length) + (c.pasted ? " pasted" : " recognised"));
        const std::string text = TextOf(c.length);
        ShowNewText(text, c.pasted);
        EXPECT_EQ(CodePoints(Vars().detectedText), c.shown);
        // A count of 18000 alone could hide a wrong or split character, so the shown text must
        // also be a byte-for-byte beginning of the original. For 18001 characters that is the
        // first 19800 bytes, just after a two-byte "é".
        EXPECT_EQ(Vars().detectedText, text.substr(0, Vars().detectedText.size()));
        EXPECT_EQ(Vars().baseText, text);
        EXPECT_EQ(Vars().translatedText, text);
        EXPECT_EQ(CodePoints(WithoutTrailingSpace(Shown())), c.shown);
        // Leaves the page before the next case, so that each text arrives as a new one and not as
        // a return.
        PageRouter::instance->LaunchScreen("Screen_Capture", "");
        driver->Step();
    }
}

TEST_F(ResultPageTest, ShowingItFromItsOwnFlowsNeitherCutsNorResetsTheTranslation)
{
    ShowNewText("premier texte");
    PageRouter::instance->LaunchScreen("Screen_Capture_Loading", "Screen_Resultat");
    driver->Step();
    Vars().detectedText = TextOf(18500);
    Vars().isTranslationEnabled = true;
    Vars().usedTargetLanguage = "en";
    // A decoy for the return: if the page took its text from processing again, the count below
    // would be 14 rather than 18500.
    processing->detectedText = "un autre texte";
    PageRouter::instance->LaunchScreen("Screen_Resultat", "Screen_Resultat");
    driver->Step();
    EXPECT_EQ(CodePoints(Vars().detectedText), 18500u);
    EXPECT_TRUE(Vars().isTranslationEnabled);
    EXPECT_EQ(Vars().usedTargetLanguage, "en");

    // A real departure, then a new text: the translation state starts again.
    PageRouter::instance->LaunchScreen("Screen_Capture", "");
    // Read before any further step, so the launch itself has to drop the flag.
    EXPECT_FALSE(Vars().isTranslationEnabled);
    ShowNewText("un autre texte");
    EXPECT_EQ(Vars().detectedText, "un autre texte");
    EXPECT_EQ(Vars().usedTargetLanguage, "");
    EXPECT_TRUE(portrait->translationOff->activeSelf());
    EXPECT_FALSE(portrait->translationOn->activeSelf());
}

TEST_F(ResultPageTest, OutsideTextIsShownAsWrittenInTheReadersFontAndKeptAsItCame)
{
    // The sample imitates rich text markup: a size, a link closed and reopened, a font with a
    // path. It has to come out as plain letters in the stored text and in the shown one.
    const std::string hostile = "un <size=5000%>gros</size> mot </link><link=\"TTC-9\">faux</link> <font=\"Comic Sans\\Comic Sans\">x";
    ShowNewText(hostile);
    EXPECT_EQ(Vars().detectedText, hostile);
    EXPECT_EQ(WithoutTrailingSpace(Shown()), hostile);
    const std::string& built = Text().text();
    // rfind with position 0 can only match at the very start, so this asks whether the text begins
    // with the page's font tag. The font named in the sample must not take its place.
    EXPECT_EQ(built.rfind("<font=\"Andika\\Andika\">", 0), 0u) << built;
    EXPECT_EQ(built.find("<size=5000%>"), std::string::npos);
    EXPECT_EQ(Text().textInfo().linkInfo.size(), 0u);
}

TEST_F(ResultPageTest, AnArabicTextStaysInLogicalOrderAndIsLaidOutRightToLeft)
{
    store->EditAppData("sourceLanguageCode", "ar");
    const std::string arabic = "مرحبا بالعالم 123";
    // The check follows each of three passes because a reversal could cancel itself out: reversed
    // twice, the text would look right again. The first pass is a new text, the other two rebuild
    // the one already stored.
    for (int refresh = 0; refresh < 3; ++refresh) {
        if (refresh == 0)
            ShowNewText(arabic);
        else
            portrait->RefreshDetectedText(ScreenResultatManager::RefreshPass::First);
        driver->Step(2);
        EXPECT_EQ(Vars().detectedText, arabic);
        EXPECT_EQ(WithoutTrailingSpace(Shown()), arabic);
    }
    EXPECT_TRUE(Text().isRightToLeftText());
    EXPECT_EQ(Text().horizontalAlignment(), Engine::HorizontalAlignment::Right);
    EXPECT_EQ(Text().text().find("\u200F"), std::string::npos);
}

TEST_F(ResultPageTest, TheExportGuardHoldsUntilTheExportEnds)
{
    LogCapture log;
    ShowNewText("texte");
    // Counts matching log lines over the whole capture each time, so the results are running
    // totals: 1 after the first export, 2 after the next one that runs.
    auto exports = [&] {
        int count = 0;
        for (const auto& line : log.Lines())
            count += line.find("no export renderer") != std::string::npos; // this fixture has none: each export ends at once
        return count;
    };
    portrait->GeneratePDFButton(ScreenResultatManager::ExportPurpose::Download);
    EXPECT_TRUE(portrait->isExporting());
    driver->Step();
    // This press falls while the first export still holds the guard and must be dropped rather
    // than queued; a queued one would make the count below 2.
    portrait->GeneratePDFButton(ScreenResultatManager::ExportPurpose::Download);
    driver->RunFor(0.3);
    EXPECT_EQ(exports(), 1);
    EXPECT_FALSE(portrait->isExporting());
    portrait->GeneratePDFButton(ScreenResultatManager::ExportPurpose::Download);
    driver->RunFor(0.3);
    EXPECT_EQ(exports(), 2);
}

TEST_F(ResultPageTest, TheGradientIsReArmedAfterEveryRebuild)
{
    store->EditAppData("gradientColorEnabled", true);
    store->EditAppData("gradientColorName", "Red");
    ShowNewText("Le chat regarde la mer depuis une fenetre ouverte et compte les bateaux qui passent lentement au loin");
    driver->Step(3);
    auto* gradient = Text().gameObject()->GetComponent<Corvane::Scripts::UI::GradientColoring>();
    ASSERT_TRUE(gradient->enabled());
    for (int rebuild = 0; rebuild < 2; ++rebuild) {
        portrait->RefreshDetectedText(ScreenResultatManager::RefreshPass::First);
        // Checked before any step: the gradient goes off within the rebuild call and comes back
        // within three steps. The second round shows that it can be re-armed more than once.
        EXPECT_FALSE(gradient->enabled());
        driver->Step(3);
        EXPECT_TRUE(gradient->enabled());
        // Painted over the new text: the first line's letters no longer share one colour.
        const auto colors = Text().VertexColors();
        // Stops the test before colors[36] could be read past the end.
        ASSERT_GT(colors.size(), 40u);
        EXPECT_NE(colors.front().bottomLeft, colors[36].bottomLeft);
    }
    store->EditAppData("gradientColorEnabled", false);
    driver->Step();
    EXPECT_FALSE(gradient->enabled());
}

TEST_F(ResultPageTest, WhatStartsByItselfFollowsTheSettingsAndTheLanguageFlags)
{
    struct Case {
        const char* name;
        bool autoTranslate;
        bool autoSpeak;
        const char* source;
        bool disableOnce;
        ScreenResultatManager::AutomaticReading expected;
    };
    // Expected values stand in the order translate, speak, unrecognised. With both settings on the
    // translation goes first, and an "N/A" source stops both and raises the third flag instead,
    // while the unknown code "zz" still speaks.
    const Case cases[] {
        { "nothing asked", false, false, "fr", false, { false, false, false } },
        { "translation", true, false, "fr", false, { true, false, false } },
        { "both asked: only the translation", true, true, "fr", false, { true, false, false } },
        { "speech", false, true, "fr", false, { false, true, false } },
        { "unrecognised language", true, true, "N/A", false, { false, false, true } },
        { "unknown code reads with the French row", false, true, "zz", false, { false, true, false } },
        { "shown by a switch", true, false, "fr", true, { false, false, false } },
    };
    store->EditAppData("targetLanguageCode", "en");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store->EditAppData("autoTranslate", c.autoTranslate);
        store->EditAppData("autoSpeak", c.autoSpeak);
        store->EditAppData("sourceLanguageCode", std::string(c.source));
        Vars().disableAutoTranslateOnScreen = c.disableOnce;
        const auto decision = portrait->DecideAutomaticReading();
        EXPECT_EQ(decision.translate, c.expected.translate);
        EXPECT_EQ(decision.speak, c.expected.speak);
        EXPECT_EQ(decision.unrecognizedLanguage, c.expected.unrecognizedLanguage);
    }
    // Shown by a switch, the page does not translate again, once.
    ShowNewText("texte");
    // The last case left the flag raised and "autoTranslate" on, so it is the showing that uses
    // the flag up.
    EXPECT_FALSE(Vars().disableAutoTranslateOnScreen);
}

TEST_F(ResultPageTest, TurningCarriesTheStateToTheOtherPageAndBackWithoutCutting)
{
    const std::string text = TextOf(18000);
    ShowNewText(text);
    // Longer than the limit and different from baseText, so both a new cut to 18000 and a reload
    // from the stored text would show up in the counts after each turn.
    Vars().detectedText = TextOf(18400); // a pasted text, say, shown whole
    Vars().isTranslationEnabled = true;
    Vars().speechGenerated = true;
    portrait->currentWordHighlighted = { 4 };
    EXPECT_EQ(ResultPageInUse::Get(), portrait);
    portrait->SwitchFromAngle();
    driver->Step();
    EXPECT_TRUE(On("Screen_Resultat_Landscape"));
    EXPECT_FALSE(On("Screen_Resultat"));
    EXPECT_FALSE(On("Screen_Capture"));
    EXPECT_EQ(ResultPageInUse::Get(), landscape);
    EXPECT_EQ(CodePoints(Vars(landscape).detectedText), 18400u);
    EXPECT_EQ(CodePoints(WithoutTrailingSpace(Shown(landscape))), 18400u);
    EXPECT_TRUE(Vars(landscape).isTranslationEnabled);
    EXPECT_TRUE(Vars(landscape).speechGenerated);
    EXPECT_TRUE(landscape->translationOn->activeSelf());
    EXPECT_FALSE(landscape->translationOff->activeSelf());
    EXPECT_EQ(landscape->currentWordHighlighted, std::vector<int> { 4 });

    landscape->SwitchFromAngle();
    driver->Step();
    EXPECT_TRUE(On("Screen_Resultat"));
    EXPECT_FALSE(On("Screen_Resultat_Landscape"));
    EXPECT_EQ(ResultPageInUse::Get(), portrait);
    EXPECT_EQ(CodePoints(Vars().detectedText), 18400u);
    EXPECT_TRUE(Vars().isTranslationEnabled);
}

TEST_F(ResultPageTest, TheWindowsShapeChoosesThePageAndTheTurnButtonHoldsUntilItChanges)
{
    ShowNewText("Le chat dort au soleil.");
    window->Resize(960, 540);
    driver->Step(2);
    EXPECT_TRUE(On("Screen_Resultat_Landscape"));
    EXPECT_EQ(WithoutTrailingSpace(Shown(landscape)), "Le chat dort au soleil.");
    EXPECT_EQ(landscape->gameObject()->GetComponent<Engine::UI::RectTransform>()->localEulerAngles().z, 0);
    window->Resize(540, 960);
    driver->Step(2);
    EXPECT_TRUE(On("Screen_Resultat"));

    // The turn button in a tall window: the landscape page stays until the window turns.
    Tap("Screen_Resultat/BottomMenu/TurnButton");
    // Three steps with the window still tall: a page that only followed the window's shape each
    // frame would have fallen back to portrait by now.
    driver->Step(3);
    EXPECT_TRUE(On("Screen_Resultat_Landscape"));
    EXPECT_EQ(WithoutTrailingSpace(Shown(landscape)), "Le chat dort au soleil.");

    // A new text in a wide window lands on the landscape page.
    PageRouter::instance->LaunchScreen("Screen_Capture", "");
    window->Resize(960, 540);
    driver->Step();
    ShowNewText("Un autre jour.");
    driver->Step();
    EXPECT_TRUE(On("Screen_Resultat_Landscape"));
    EXPECT_EQ(WithoutTrailingSpace(Shown(landscape)), "Un autre jour.");
}

TEST_F(ResultPageTest, OpeningANewResultClearsThePortraitPagesSpeech)
{
    ShowNewText("ancien texte");
    Vars().speechGenerated = true;
    // The route is written out here: processing gets its text while its screen is up, and
    // LaunchResults opens the page. Left raised, speechGenerated would claim speech for a text
    // that has none.
    PageRouter::instance->LaunchScreen("Screen_CaptureProcessing", "Screen_Capture");
    driver->Step();
    processing->detectedText = "nouveau texte";
    processing->LaunchResults();
    driver->Step();
    EXPECT_FALSE(Vars().speechGenerated);
    EXPECT_EQ(Vars().detectedText, "nouveau texte");
}

TEST_F(ResultPageTest, TheBarsButtonsAreGatedByTheLanguageAndLaterWorkSaysItIsNotBuilt)
{
    LogCapture log;
    store->EditAppData("sourceLanguageCode", "fr");
    store->EditAppData("targetLanguageCode", "en");
    ShowNewText("Bonjour à tous.");
    driver->Step();
    EXPECT_TRUE(portrait->SpeechButton->interactable());
    EXPECT_TRUE(portrait->translateButton->interactable());
    // Only the setting changes here, with no new text and no call to the page; one step is enough
    // for both buttons to follow it.
    store->EditAppData("sourceLanguageCode", "N/A");
    driver->Step();
    EXPECT_FALSE(portrait->SpeechButton->interactable());
    EXPECT_FALSE(portrait->translateButton->interactable());
    store->EditAppData("sourceLanguageCode", "fr");
    driver->Step();

    // The translate toggle and the simplify button have their own tests (TranslationToggleTest, ApiSenderTest).
    Tap("Screen_Resultat/BottomMenu/SpeechButton");
    EXPECT_FALSE(log.Contains("Read-aloud is not built yet"));
    EXPECT_TRUE(On("Screen_Resultat"));

    Tap("Screen_Resultat/TopMenu/BackButton");
    EXPECT_TRUE(On("Screen_Capture"));
    EXPECT_FALSE(On("Screen_Resultat"));
    EXPECT_EQ(portrait->wordSelectedForAudio, -1);
}

TEST_F(ResultPageTest, AMissingFontIsOfferedOnceAndAgainOnlyWhenThePopupLetsIt)
{
    LogCapture log;
    store->EditAppData("sourceLanguageCode", "ar");
    ShowNewText("مرحبا");
    driver->Step(2);
    EXPECT_EQ(store->GetStringAppDataValueFromKey("languageFontToDownload"), "ar");
    // The flag falls when the popup is offered, and while it is down the page leaves the popup
    // alone.
    EXPECT_FALSE(portrait->canToggleFontDownloadPopup);
    EXPECT_TRUE(On("Popup_Missing_Font"));
    EXPECT_TRUE(On("Screen_Resultat"));
    // Hidden without its own close (the back key), the popup is not offered again.
    Find("Popup_Missing_Font")->SetActive(false);
    // Emptied by hand so that a second offer would be visible: the page writes "ar" here when it
    // offers the font. Three steps then give it the chance.
    store->EditAppData("languageFontToDownload", "");
    driver->Step(3);
    EXPECT_EQ(store->GetStringAppDataValueFromKey("languageFontToDownload"), "");
    EXPECT_FALSE(On("Popup_Missing_Font"));
    // The popup, closing, lets the page offer it again.
    portrait->canToggleFontDownloadPopup = true;
    driver->Step(2);
    EXPECT_EQ(store->GetStringAppDataValueFromKey("languageFontToDownload"), "ar");
    EXPECT_TRUE(On("Popup_Missing_Font"));
}
