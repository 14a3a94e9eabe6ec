// The recognition-quality warning on the result page: shown under 0.9 (medium from 0.7, low below), never for an
// unknown confidence (0), with texts for a photo or a PDF, its information page, and the retake.

#include "Result/ResultFixture.h"

#include "Engine/UI/Image.h"
#include "Scripts/Managers/OCRManager.h"
#include "Scripts/Tools/CloudService/CloudServiceContentStore.h"
#include "Scripts/Tools/Confidence/ConfidenceManager.h"
#include "Scripts/Tools/Language/ResultTranslationManager.h"
#include "Scripts/Tools/Speech/AWSPollySpeaker.h"
#include "Support/Screenshot.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Tests;
using Corvane::Scripts::Tools::CloudService::CloudServiceContentStore;
using Corvane::Scripts::Tools::Confidence::ConfidenceManager;
using Corvane::Scripts::Tools::Translation::LanguageManager;

namespace {

// A text of several lines, each translated on its own.
std::string Localised(const std::string& key)
{
    // Text between newlines is looked up as a key of its own and the newlines are put back, so
    // "A\nB" becomes GetText("A"), a newline, then GetText("B"). A key without a newline goes
    // through in one pass.
    std::string out;
    size_t start = 0;
    for (;;) {
        const size_t end = key.find('\n', start);
        // The last piece has no newline after it, so npos goes in as the length and substr takes
        // the rest. For "A\nBC" the first pass takes 1 - 0 = 1 character, the second starts at 2
        // and runs to the end.
        out += LanguageManager::GetText(key.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return out;
        out += '\n';
        start = end + 1;
    }
}

struct ConfidenceWarningTest : ResultFixture {
    // Dereferences the portrait page's manager, so it must be set. The screenshot test goes
    // through the page in use instead, because the landscape page has a manager of its own.
    ConfidenceManager& Warning() const { return *portrait->confidenceManager; }
    std::string PopupText() const { return Find("Screen_Resultat/ConfidencePopup/Text")->GetComponent<Engine::TextElement>()->text(); }
    std::string Title() const { return Find("Screen_Resultat/ConfidencePage/Banner/Title")->GetComponent<Engine::TextElement>()->text(); }
    Engine::Color PopupColor() const { return Find("Screen_Resultat/ConfidencePopup")->GetComponent<Engine::UI::Image>()->color(); }
    // The confidence goes into the content store before the text is shown, because the popup is
    // checked as soon as the page is up.
    void ShowWithConfidence(float confidence)
    {
        CloudServiceContentStore::SaveGlobalConfidence(confidence);
        ShowNewText("Le chat dort sur le tapis.");
    }
    // The flag lives on the OCRManager instance, not in the fixture, and has to be set before
    // ShowConfidence for the texts to follow it.
    void SetReadingPdf(bool pdf) { Corvane::Scripts::Managers::OCRManager::instance->isReadingPDF = pdf; }
};

}

TEST_F(ConfidenceWarningTest, TheResultPageWarnsUnder90PercentOnlyAndNeverForAnUnknownConfidence)
{
    // Warning() dereferences this pointer, so the test stops here if it is not set.
    ASSERT_TRUE(portrait->confidenceManager);
    struct Case {
        float confidence;
        bool shown;
    };
    // The cases sit on both sides of the limit: 0.89 warns and 0.9 itself does not. 0 is below the
    // limit as a number but stands for an unknown confidence, so it must stay silent.
    for (const Case& c : { Case { 0.5f, true }, Case { 0.89f, true }, Case { 0.9f, false }, Case { 0.97f, false }, Case { 0, false } }) {
        SCOPED_TRACE(c.confidence);
        ShowWithConfidence(c.confidence);
        EXPECT_EQ(On("Screen_Resultat/ConfidencePopup"), c.shown);
        EXPECT_FALSE(On("Screen_Resultat/ConfidencePage"));
        // The text starts under the popup, never behind it; without the popup it starts under the top bar.
        const float popupBottom = Engine::UI::RectTransform::Of(Find("Screen_Resultat/ConfidencePopup"))->GetWorldCorners()[0].y;
        const float textTop = Engine::UI::RectTransform::Of(Find("Screen_Resultat/ReaderView"))->GetWorldCorners()[1].y;
        // y grows upwards, so textTop <= popupBottom means the text begins at or below the popup's
        // lower edge. Without the popup the text must begin above the place that edge would have,
        // so in both cases the comparison equals c.shown.
        EXPECT_EQ(textTop <= popupBottom, c.shown) << textTop << " against " << popupBottom;
        PageRouter::instance->LaunchScreen("Screen_Capture", "");
        driver->Step();
        // The popup's own flag is read here, since an object under a hidden page is inactive in
        // the hierarchy whatever its own state.
        EXPECT_FALSE(Find("Screen_Resultat/ConfidencePopup")->activeSelf()) << "leaving the page hides the warning";
        // Back to the unknown value, so the next case does not start with this one's confidence.
        EXPECT_EQ(Warning().currentConfidence, 0);
    }
}

TEST_F(ConfidenceWarningTest, TheTextsAndColourFollowTheLevelAndOnlyThePageTextAndRetakeFollowPhotoOrPdf)
{
    // The page only has to be up: the cases hand their confidence straight to ShowConfidence and
    // do not go through the content store.
    ShowNewText("Le chat dort.");
    struct Case {
        float confidence;
        bool pdf;
        const char* title;
        const char* body;
        const char* retake;
        bool medium;
    };
    // 0.7 is still medium and 0.69 is low, for a photo; 0.8 and 0.1 repeat both levels for a PDF.
    // NaN compares false with any limit, and must end as a low warning, not as a missing one.
    for (const Case& c : { Case { 0.7f, false, ConfidenceManager::kMediumTitle, ConfidenceManager::kMediumPictureText, ConfidenceManager::kRetakePicture, true },
             Case { 0.69f, false, ConfidenceManager::kLowTitle, ConfidenceManager::kLowPictureText, ConfidenceManager::kRetakePicture, false },
             Case { 0.8f, true, ConfidenceManager::kMediumTitle, ConfidenceManager::kMediumPdfText, ConfidenceManager::kRetakePdf, true },
             Case { 0.1f, true, ConfidenceManager::kLowTitle, ConfidenceManager::kLowPdfText, ConfidenceManager::kRetakePdf, false },
             Case { std::nanf(""), false, ConfidenceManager::kLowTitle, ConfidenceManager::kLowPictureText, ConfidenceManager::kRetakePicture, false } }) {
        SCOPED_TRACE(std::to_string(c.confidence) + (c.pdf ? " pdf" : " photo"));
        SetReadingPdf(c.pdf);
        Warning().ShowConfidence(c.confidence);
        EXPECT_TRUE(On("Screen_Resultat/ConfidencePopup"));
        // The popup's text must have a line that begins underlined; its words are not compared
        // here.
        EXPECT_NE(PopupText().find("\n<u>"), std::string::npos);
        EXPECT_EQ(Title(), LanguageManager::GetText(c.title));
        // The French texts, each its own (no key shown untranslated).
        EXPECT_NE(Warning().confidencePageText->text(), c.body);
        // The page's text has its translations line by line, so the expected text is built the
        // same way and not with a single GetText.
        EXPECT_EQ(Warning().confidencePageText->text(), Localised(c.body));
        EXPECT_EQ(Warning().retakeButton->text(), LanguageManager::GetText(c.retake));
        EXPECT_EQ(Warning().continueButtonOnConfidencePage->text(), LanguageManager::GetText("Continue"));
        EXPECT_EQ(PopupColor(), c.medium ? Warning().mediumQualityColor : Warning().badQualityColor);
        // Popup and banner must share one colour, so the page opened by a tap shows the same level
        // as the popup.
        EXPECT_EQ(Warning().confidencePageBanner->color(), PopupColor());
    }
    // Put back by hand, because the last case leaves a shared flag that ResultFixture's members do
    // not hold.
    SetReadingPdf(false);
}

TEST_F(ConfidenceWarningTest, ATapOnThePopupOpensTheInformationPageAndContinueClosesIt)
{
    ShowWithConfidence(0.6f);
    driver->Step(2);
    Tap("Screen_Resultat/ConfidencePopup");
    EXPECT_TRUE(On("Screen_Resultat/ConfidencePage"));
    Tap("Screen_Resultat/ConfidencePage/ContinueButton");
    EXPECT_FALSE(On("Screen_Resultat/ConfidencePage"));
    EXPECT_TRUE(On("Screen_Resultat"));
    // Nothing worth explaining above 0.95.
    Warning().currentConfidence = 0.96f;
    // Opened by a direct call with the confidence set by hand, since at 0.96 no popup is shown
    // that could be tapped.
    Warning().OpenConfidenceInformationPage();
    EXPECT_FALSE(On("Screen_Resultat/ConfidencePage"));
}

TEST_F(ConfidenceWarningTest, RetakeGoesBackToTheCaptureWithoutPreviewAndForAPdfToTheFilePicker)
{
    for (bool pdf : { false, true }) {
        SCOPED_TRACE(pdf ? "pdf" : "photo");
        ShowWithConfidence(0.5f);
        SetReadingPdf(pdf);
        // ShowWithConfidence ran before the flag was set, so the warning is shown a second time
        // with the flag in place.
        Warning().ShowConfidence(0.5f);
        driver->Step(2);
        Tap("Screen_Resultat/ConfidencePopup");
        // Counted just before the tap, so that only loaders shown by the retake make a difference.
        const int loaderBefore = loaderShows->shown;
        Tap("Screen_Resultat/ConfidencePage/RetakeButton");
        EXPECT_TRUE(On("Screen_Capture"));
        EXPECT_FALSE(On("Screen_Resultat"));
        // With no texture left loaded, the capture page has no earlier photo to preview.
        EXPECT_FALSE(Corvane::Scripts::Managers::OCRManager::instance->_loadedTexture);
        // The import shows the loader over the capture page while the file chooser is open.
        EXPECT_EQ(loaderShows->shown > loaderBefore, pdf);
    }
}

TEST_F(ConfidenceWarningTest, ScreenshotsOfTheWarningAndItsPageInPortraitAndLandscapeInFrenchAndEnglish)
{
    // A text with word links, so the translation label and the warning are seen together with the reader's text.
    Engine::GameObject::Create("Audio")->AddComponent<Corvane::Scripts::Tools::Speech::AWSPollySpeaker>()->setVoiceCode("fr");
    for (const char* uiLanguage : { "French", "English" }) {
        language->SwitchTranslationTo(uiLanguage);
        const std::string code = UiLanguageCode(uiLanguage);
        for (const bool wide : { false, true }) {
            SCOPED_TRACE(code + (wide ? " landscape" : " portrait"));
            // The window's shape decides which page is used: 960 by 540 brings the landscape page,
            // 540 by 960 the portrait one.
            window->Resize(wide ? 960 : 540, wide ? 540 : 960);
            ShowWithConfidence(0.6f);
            driver->Step(3);
            ScreenResultatManager* page = Corvane::Scripts::Screens::ResultPageInUse::Get();
            ASSERT_TRUE(page && page->confidenceManager);
            ASSERT_EQ(page == landscape, wide);
            if (page->translationManager)
                page->translationManager->ShowUnrecognizedLang();
            driver->Step(2);
            const std::string prefix = "confidence-" + code + (wide ? "-landscape" : "-portrait");
            auto popup = WriteScreenshot(*ui, prefix + "-popup");
            ASSERT_TRUE(popup);
            // The warning and the translation label stand apart: one under the top bar, one over the bottom bar.
            auto* warning = Engine::UI::RectTransform::Of(page->confidenceManager->confidencePopup.get());
            auto* label = Engine::UI::RectTransform::Of(page->translationManager->traductionToLabelPopup.get());
            // rect().y is the lower edge in the object's own coordinates and y + height the upper
            // one. Both are turned into world positions, as the two objects have different parents
            // or places; a warning bottom above the label's top means a gap between them.
            const float warningBottom = warning->TransformPoint({ 0, warning->rect().y }).y;
            const float labelTop = label->TransformPoint({ 0, label->rect().y + label->rect().height }).y;
            EXPECT_GT(warningBottom, labelTop);
            page->confidenceManager->OnConfidencePopupClick();
            driver->Step(2);
            auto info = WriteScreenshot(*ui, prefix + "-page");
            ASSERT_TRUE(info);
            // The low banner is red at the top, the page white under the text.
            const auto banner = PixelFromTop(*info, 8, 8);
            // The confidence of 0.6 is under 0.7, so the low colour is expected: strong red with
            // little green.
            EXPECT_GT(banner.r, 200);
            EXPECT_LT(banner.g, 60);
            // Closed before the next round, whose first screenshot must show the popup and not
            // this page.
            page->confidenceManager->CloseConfidenceInformationPage();
        }
    }
}
