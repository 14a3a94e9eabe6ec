// The result page's navigation of an imported PDF: the top bar's page row following the page in use, moves onto
// stored pages (shown at once, never recognised again) and onto pages not read yet (the picker, the page blocked),
// typed pages, the full-screen page view, each page's own translation, and what a move does to the reading.

#include "Result/PdfNavigationFixture.h"

#include "Engine/Text/TextElement.h"
#include "Engine/UI/InputField.h"
#include "Scripts/Tools/Confidence/ConfidenceManager.h"
#include "Scripts/Tools/Speech/SpeechManager.h"
#include "Support/LogCapture.h"

using namespace Tests;

namespace {

struct PdfNavigationTest : PdfNavigationFixture { };

// The object must carry an InputField; the result of GetComponent is used without a null check.
std::string FieldText(const Engine::GameObject* field) { return field->GetComponent<Engine::UI::InputField>()->text(); }

}

TEST_F(PdfNavigationTest, ThePageRowIsShownOnlyForAPdfAndFollowsThePageInUse)
{
    Recognised(1, "Page un");
    driver->Step();
    EXPECT_TRUE(On("Screen_Resultat/TopMenu/PdfNavigator"));
    EXPECT_TRUE(On("Screen_Resultat/TopMenu/PageViewButton"));
    struct Case {
        int page;
        bool previous, next;
    };
    // Page 2 is the only one of the three with a neighbour on both sides; 1 lacks a previous page
    // and 3 a next one.
    for (const Case c : { Case { 1, false, true }, Case { 2, true, true }, Case { 3, true, false } }) {
        SCOPED_TRACE(c.page);
        // The page is changed behind the navigator's back, with no click. One frame must be enough
        // for the row to pick it up from the service.
        pdf->requestedPdfPage = c.page;
        driver->Step();
        EXPECT_EQ(FieldText(Find("Screen_Resultat/TopMenu/PdfNavigator/PageInput")), std::to_string(c.page));
        EXPECT_EQ(Find("Screen_Resultat/TopMenu/PdfNavigator/TotalPages")->GetComponent<Engine::TextElement>()->text(), "3");
        EXPECT_EQ(On("Screen_Resultat/TopMenu/PdfNavigator/PrevButton"), c.previous);
        EXPECT_EQ(On("Screen_Resultat/TopMenu/PdfNavigator/NextButton"), c.next);
    }

    // A photo after the PDF: no page row.
    capture->ClosePdfViewerAndService();
    // The PDF was closed just above, and `pdf`, a raw pointer taken in SetUp, is not used from
    // here on.
    NewText("Une photo");
    EXPECT_FALSE(On("Screen_Resultat/TopMenu/PdfNavigator"));
    EXPECT_FALSE(On("Screen_Resultat/TopMenu/PageViewButton"));
}

TEST_F(PdfNavigationTest, StoredPagesAreShownAtOnceWithoutBeingRecognisedAgain)
{
    // Store writes text and confidence without changing the page in use, so page 2 is known while
    // the reader is on page 1.
    Store(2, "Page deux");
    Recognised(1, "Page un");
    // Taken after the setup, so that the comparison at the end counts only what the two taps
    // launch.
    const int launches = processingShows->shown;

    Tap("Screen_Resultat/TopMenu/PdfNavigator/NextButton");
    EXPECT_EQ(pdf->requestedPdfPage, 2);
    // The page's variables and the text actually drawn are checked separately, since one could
    // follow the move without the other.
    EXPECT_EQ(Vars().detectedText, "Page deux");
    EXPECT_EQ(ShownPage(), "Page deux");
    EXPECT_FALSE(PickerShown());
    EXPECT_FALSE(Blocked());

    Tap("Screen_Resultat/TopMenu/PdfNavigator/PrevButton");
    EXPECT_EQ(pdf->requestedPdfPage, 1);
    EXPECT_EQ(ShownPage(), "Page un");
    EXPECT_EQ(processingShows->shown, launches);
    EXPECT_TRUE(On("Screen_Resultat"));
}

TEST_F(PdfNavigationTest, APageNotReadYetOpensThePickerOnItAndBlocksThePageUntilItIsRead)
{
    struct Case {
        const char* name;
        int from, to;
    };
    // Both rounds start on page 2, which has a neighbour on each side, and neither target has been
    // stored when its round begins.
    for (const Case c : { Case { "next onto page 3", 2, 3 }, Case { "previous onto page 1", 2, 1 } }) {
        SCOPED_TRACE(c.name);
        TemporaryPdfResults::instance->SetNumberOfPages(3);
        Recognised(c.from, "Page deux");
        // The button is put in its translated state by hand, so that finding it off below proves
        // that opening the picker reset it.
        portrait->translationOn->SetActive(true);
        portrait->translationOff->SetActive(false);
        if (c.to > c.from)
            navigator->OnNextPdfPageClick();
        else
            navigator->OnPreviousPdfPageClick();
        driver->Step();
        EXPECT_TRUE(PickerShown());
        EXPECT_EQ(Picker()->currentPage, c.to);
        EXPECT_TRUE(On("Screen_Resultat/PdfViewArea/PdfViewer/ExtractButton"));
        EXPECT_TRUE(On("Screen_Resultat/PdfViewArea/PdfViewer/CancelButton"));
        // The picker already stands on the target, but the page in use stays where it was: moving
        // from 2 towards 3 gives currentPage 3 and requestedPdfPage 2. The move is made only by
        // extracting.
        EXPECT_EQ(pdf->requestedPdfPage, c.from);
        EXPECT_TRUE(On("Screen_Resultat/BottomMenu/TranslateButton/TranslationOff"));
        EXPECT_FALSE(On("Screen_Resultat/BottomMenu/TranslateButton/TranslationOn"));
        EXPECT_FALSE(Vars().isTranslationEnabled);
        EXPECT_TRUE(Blocked());

        // Extracting it takes the recognition road once; the page it brings back is usable again.
        const int launches = processingShows->shown;
        Tap("Screen_Resultat/PdfViewArea/PdfViewer/ExtractButton");
        EXPECT_EQ(processingShows->shown, launches + 1);
        EXPECT_EQ(pdf->requestedPdfPage, c.to);
        // The tap launched the processing page; the text it would bring back is delivered by hand
        // here, which is what closes the picker and frees the page.
        Recognised(c.to, "Page lue");
        EXPECT_FALSE(PickerShown());
        EXPECT_FALSE(Blocked());
        EXPECT_EQ(ShownPage(), "Page lue");
    }
}

TEST_F(PdfNavigationTest, TypedPagesOutsideTheFileOrNotWholeNumbersDoNothing)
{
    // With page 2 stored, a lenient reading of "2.0" or " 2" as 2 would show "Page deux" at once
    // and fail the checks below.
    Store(2, "Page deux");
    Recognised(1, "Page un");
    const int launches = processingShows->shown;
    // 0 and 4 lie just outside the pages 1 to 3, and the last entry is too large for a 32-bit int,
    // so it must be refused without an exception. An empty text is ignored here, while the
    // picker's own field takes it as page 1.
    for (const char* typed : { "0", "4", "-1", "trois", "2.0", " 2", "", "99999999999999" }) {
        SCOPED_TRACE(typed);
        navigator->OnValueEditEnd(typed);
        driver->Step();
        EXPECT_EQ(pdf->requestedPdfPage, 1);
        EXPECT_EQ(Vars().detectedText, "Page un");
        EXPECT_FALSE(PickerShown());
        EXPECT_FALSE(Blocked());
    }
    EXPECT_EQ(processingShows->shown, launches);

    // No frame is stepped from here on: the handler must have moved the page or opened the picker
    // by the time it returns.
    navigator->OnValueEditEnd("2");
    EXPECT_EQ(Vars().detectedText, "Page deux");
    navigator->OnValueEditEnd("3");
    EXPECT_TRUE(PickerShown());
    EXPECT_EQ(Picker()->currentPage, 3);
    // The page in use typed again while the picker covers it: the picker closes over the page.
    navigator->OnValueEditEnd("2");
    EXPECT_FALSE(PickerShown());
    EXPECT_FALSE(Blocked());
    // So does a step onto a stored page.
    navigator->OnValueEditEnd("3");
    // Previous counts from the page in use, not from the page the picker stands on: with 2 in use
    // and the picker on 3, it lands on 1.
    navigator->OnPreviousPdfPageClick();
    EXPECT_FALSE(PickerShown());
    EXPECT_EQ(Vars().detectedText, "Page un");
}

TEST_F(PdfNavigationTest, TouchingThePageFieldWithoutChangingItLeavesTheReadingAlone)
{
    Recognised(1, "Page un");
    auto* speech = portrait->speechManager.get();
    // These flags imitate a reading under way; no audio is made. Typing the page already in use
    // must return before anything ends that reading, unlike a real move.
    speech->speechGenerated = true;
    Vars().hasStartedSpeaking = true;
    navigator->OnValueEditEnd("1");
    EXPECT_TRUE(speech->speechGenerated);
    EXPECT_TRUE(Vars().hasStartedSpeaking);
}

TEST_F(PdfNavigationTest, ThePickersFieldConfirmsItsPageAndIgnoresWhatIsNoPage)
{
    Store(2, "Page deux");
    Recognised(3, "Page trois");
    // Page 1 is the only one not stored. The first step goes from 3 to the stored 2 and shows it;
    // the second aims at 1 and so opens the picker.
    navigator->OnPreviousPdfPageClick();
    navigator->OnPreviousPdfPageClick();
    driver->Step();
    ASSERT_TRUE(PickerShown());
    auto* field = Picker()->pageInput.get();
    const int launches = processingShows->shown;

    // Set without notifying, so that nothing reacts to the text before ConfirmPageInput reads it.
    field->SetTextWithoutNotify("deux");
    navigator->ConfirmPageInput();
    EXPECT_TRUE(PickerShown());
    EXPECT_EQ(processingShows->shown, launches);

    // Stored: shown at once.
    field->SetTextWithoutNotify("2");
    // Page 2 is also the page in use here, so confirming it just closes the picker over it.
    navigator->ConfirmPageInput();
    EXPECT_FALSE(PickerShown());
    EXPECT_EQ(Vars().detectedText, "Page deux");
    EXPECT_EQ(processingShows->shown, launches);

    // An emptied field stands for page 1, which is read.
    navigator->OnPreviousPdfPageClick();
    // The step back from page 2 has opened the picker on the unread page 1 again. The emptied
    // field then launches one recognition, and page 1 becomes the page in use before the call
    // returns.
    Picker()->pageInput->SetTextWithoutNotify("");
    navigator->ConfirmPageInput();
    EXPECT_EQ(processingShows->shown, launches + 1);
    EXPECT_EQ(pdf->requestedPdfPage, 1);
}

TEST_F(PdfNavigationTest, ThePageViewShowsThePageInUseFullScreenAndItsButtonsSteerOntoStoredPages)
{
    Store(2, "Page deux");
    Recognised(1, "Page un");
    Tap("Screen_Resultat/TopMenu/PageViewButton");
    driver->Step();
    EXPECT_TRUE(PickerShown());
    // The view and the picker are the same panel, told apart by this flag; in the view, the
    // extract and cancel buttons are hidden.
    EXPECT_TRUE(Picker()->isForExtractedPageView);
    EXPECT_EQ(Picker()->currentPage, 1);
    EXPECT_TRUE(On("Screen_Resultat/PdfViewArea/PdfViewer/FullScreen"));
    EXPECT_FALSE(On("Screen_Resultat/PdfViewArea/PdfViewer/ExtractButton"));
    EXPECT_FALSE(On("Screen_Resultat/PdfViewArea/PdfViewer/CancelButton"));
    EXPECT_TRUE(Blocked());
    // The button works as a toggle: the second tap closes the view and frees the page.
    Tap("Screen_Resultat/TopMenu/PageViewButton");
    EXPECT_FALSE(PickerShown());
    EXPECT_FALSE(Blocked());

    // In the view, stepping onto a stored page shows it on the page, with the source text, not a translation.
    Tap("Screen_Resultat/TopMenu/PageViewButton");
    // Both the button's state and the variable are set, since stepping to another page has to
    // reset the two together.
    portrait->translationOn->SetActive(true);
    portrait->translationOff->SetActive(false);
    Vars().isTranslationEnabled = true;
    // This is the panel's own next button, not the one of the top bar. Going onto a stored page
    // also closes the view.
    Tap("Screen_Resultat/PdfViewArea/PdfViewer/NextButton");
    EXPECT_FALSE(PickerShown());
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(pdf->requestedPdfPage, 2);
    EXPECT_EQ(ShownPage(), "Page deux");
    EXPECT_FALSE(Vars().isTranslationEnabled);
    EXPECT_TRUE(On("Screen_Resultat/BottomMenu/TranslateButton/TranslationOff"));
}

// The view's page buttons, from the moment it is shown (here between two frames, as a routine would show it): on the
// first page no previous, on the last no next; and a press with no page to go to leaves the view, the page and its
// reading as they are.
TEST_F(PdfNavigationTest, ThePageViewOffersOnlyThePagesThereAreAndItsButtonsDoNothingAtTheEnds)
{
    // With all three pages stored, ConfirmPage can go straight to either end without a
    // recognition.
    Store(2, "Page deux");
    Store(3, "Page trois");
    Recognised(1, "Page un");
    auto* speech = portrait->speechManager.get();
    struct Case {
        int page;
        const char* offered;
        const char* notOffered;
        // The handler of the button that is not offered. It is called directly because a hidden
        // button can't be tapped.
        void (PopUpAskForPage::*press)();
    };
    for (const Case& c : { Case { 1, "NextButton", "PrevButton", &PopUpAskForPage::OnPrevButtonClick },
             Case { 3, "PrevButton", "NextButton", &PopUpAskForPage::OnNextButtonClick } }) {
        SCOPED_TRACE(c.page);
        navigator->ConfirmPage(c.page);
        driver->Step();
        // Set after ConfirmPage, because the move to page 3 ends the reading and would clear these
        // flags.
        speech->speechGenerated = true;
        Vars().hasStartedSpeaking = true;
        // The buttons are checked before any frame is stepped, so they have to be right as soon as
        // this call returns.
        navigator->OnSwitchPDFViewClick();
        ASSERT_TRUE(PickerShown());
        EXPECT_TRUE(On((std::string("Screen_Resultat/PdfViewArea/PdfViewer/") + c.offered).c_str()));
        EXPECT_FALSE(On((std::string("Screen_Resultat/PdfViewArea/PdfViewer/") + c.notOffered).c_str()));
        (Picker()->*c.press)();
        driver->Step();
        EXPECT_TRUE(PickerShown());
        EXPECT_EQ(Picker()->currentPage, c.page);
        EXPECT_EQ(pdf->requestedPdfPage, c.page);
        EXPECT_TRUE(speech->speechGenerated) << "the reading of the page shown goes on";
        EXPECT_TRUE(Vars().hasStartedSpeaking);
        // Closes the view, so that the next round starts from an uncovered page.
        navigator->OnSwitchPDFViewClick();
        driver->Step();
    }
}

TEST_F(PdfNavigationTest, CancellingThePickerKeepsThePageBlockedUntilTheViewButtonIsUsed)
{
    Recognised(1, "Page un");
    navigator->OnNextPdfPageClick();
    driver->Step();
    Tap("Screen_Resultat/PdfViewArea/PdfViewer/CancelButton");
    EXPECT_FALSE(PickerShown());
    EXPECT_TRUE(Blocked());
    // The picker is hidden but the page still blocked, so the first call opens the view and the
    // second closes it, which lifts the block. The page in use is still 1, as the step to page 2
    // was never confirmed.
    navigator->OnSwitchPDFViewClick();
    navigator->OnSwitchPDFViewClick();
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(ShownPage(), "Page un");
}

TEST_F(PdfNavigationTest, EachPageKeepsTheTranslationMadeForItsOwnTarget)
{
    using Pair = TemporaryPdfResults::TranslationPair;
    Store(2, "Page deux");
    Recognised(1, "Page un");
    // Each translation is stored with its page and its language pair: page 1 has one into English,
    // page 2 one into German.
    TemporaryPdfResults::instance->AddTranslation("Page one", 1, Pair { "fr", "en" });
    TemporaryPdfResults::instance->AddTranslation("Seite zwei", 2, Pair { "fr", "de" });
    // Turned off so that a page without a fitting translation keeps an empty one, instead of
    // having it made during the test.
    store->EditAppData("autoTranslate", false);

    struct Case {
        const char* target;
        int page;
        std::string translation;
        Pair used;
    };
    // A stored translation counts only if its target is the one now chosen. With "de", page 2
    // gives "Seite zwei" but page 1, translated into English, gives nothing, and the languages
    // used are then empty too.
    for (const Case& c : { Case { "de", 2, "Seite zwei", { "fr", "de" } }, Case { "de", 1, "", {} }, Case { "en", 1, "Page one", { "fr", "en" } },
             Case { "en", 2, "", {} } }) {
        SCOPED_TRACE(std::string(c.target) + " on page " + std::to_string(c.page));
        // Set before the moves, since the translation is looked up when a page is shown.
        store->EditAppData("targetLanguageCode", std::string(c.target));
        // Away and back, so that every case is a move onto its page.
        navigator->OnValueEditEnd(c.page == 1 ? "2" : "1");
        // In the first case page 1 is in use, so typing "1" changes nothing and "2" is the move.
        // In the third, page 1 is in use as well, so "2" leads away and "1" brings it back.
        navigator->OnValueEditEnd(std::to_string(c.page));
        EXPECT_EQ(Vars().detectedText, c.page == 1 ? "Page un" : "Page deux");
        EXPECT_EQ(Vars().translatedText, c.translation);
        EXPECT_EQ(Vars().usedSourceLanguage, c.used.source);
        EXPECT_EQ(Vars().usedTargetLanguage, c.used.target);
    }
}

TEST_F(PdfNavigationTest, EveryMoveEndsTheReadingOfThePageLeft)
{
    Store(2, "Page deux");
    Recognised(1, "Page un");
    auto* speech = portrait->speechManager.get();
    for (const char* move : { "typed", "next" }) {
        SCOPED_TRACE(move);
        speech->speechGenerated = true;
        // Any value other than -1 would do; -1 means that no word is selected, and the move must
        // restore it.
        portrait->wordSelectedForAudio = 1;
        Vars().hasStartedSpeaking = true;
        if (std::string(move) == "typed")
            navigator->OnValueEditEnd("2");
        else
            navigator->OnNextPdfPageClick();
        // Checked without stepping a frame, so the reading has to end inside the move itself.
        EXPECT_FALSE(speech->speechGenerated) << "the audio of the page left is not the new page's";
        EXPECT_EQ(portrait->wordSelectedForAudio, -1);
        EXPECT_FALSE(Vars().hasStartedSpeaking);
        // Back to page 1, so that the second way of moving also starts there and has a page to go
        // to.
        navigator->OnPreviousPdfPageClick();
    }
}

TEST(PdfStoredConfidenceTest, AStoredZeroIsAnUnknownConfidence)
{
    // This test uses no fixture, so it makes the shared store itself and drops it at the end. The
    // checks are EXPECTs, which let the final Reset run even when one fails.
    TemporaryPdfResults::instance = std::make_unique<TemporaryPdfResults>();
    TemporaryPdfResults::instance->SetNumberOfPages(3);
    TemporaryPdfResults::instance->AddConfidence(0.5f, 2);
    TemporaryPdfResults::instance->AddConfidence(0.95f, 3);
    // Page 1 was given no confidence and page 4 lies beyond the 3 pages; both must come back as
    // nullopt, not as 0, which would read as a very poor recognition.
    EXPECT_EQ(PdfResultNavigator::StoredConfidence(1), std::nullopt);
    EXPECT_EQ(PdfResultNavigator::StoredConfidence(2), 0.5f);
    EXPECT_EQ(PdfResultNavigator::StoredConfidence(3), 0.95f);
    EXPECT_EQ(PdfResultNavigator::StoredConfidence(4), std::nullopt);
    TemporaryPdfResults::Reset();
}

TEST_F(PdfNavigationTest, AMoveShowsTheStoredPagesOwnConfidenceWarning)
{
    // One page for each kind: 0.5 is low enough to warn, 0.0 counts as unknown, and 0.95 on page 1
    // is good. All are stored, so the taps below move at once.
    Store(2, "Page deux", 0.5f);
    Store(3, "Page trois", 0.0f);
    Recognised(1, "Page un", 0.95f);
    auto* warning = portrait->confidenceManager.get();
    ASSERT_NE(warning, nullptr);
    ASSERT_NE(warning->confidencePopup.get(), nullptr);
    // A lambda, so that the popup's state is read afresh after each move.
    const auto shown = [&] { return warning->confidencePopup->activeSelf(); };

    struct Step {
        const char* button;
        int page;
        bool warned;
    };
    // A low page warns, an unknown one (stored 0) does not, and back on a good page the warning goes.
    for (const Step& step : { Step { "NextButton", 2, true }, Step { "NextButton", 3, false },
             Step { "PrevButton", 2, true }, Step { "PrevButton", 1, false } }) {
        SCOPED_TRACE(step.page);
        Tap(std::string("Screen_Resultat/TopMenu/PdfNavigator/") + step.button);
        // An ASSERT, because each step starts from the page the last one reached; after a failed
        // move the later expectations would mean nothing.
        ASSERT_EQ(pdf->requestedPdfPage, step.page);
        EXPECT_EQ(shown(), step.warned);
    }
}
