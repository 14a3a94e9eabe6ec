// The PDF service, its page store and the page picker: page counts and slots, clamped confirmations, the picker's
// buttons and typed pages, the preview following a landscape page, a page that cannot be rendered, and the cache
// of the last five pages.

#include "Import/ImportFixture.h"

#include "Engine/Render/Texture2D.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Screens/ResultPageInUse.h"
#include "Scripts/Screens/ScreenResultatManager.h"
#include "Scripts/Tools/Stores/ScreenVars.h"
#include "Support/LogCapture.h"

using namespace Tests;

namespace {

// Adds two helpers to the import fixture: one brings a file in through the import path and hands
// back the picker, the other counts the page images the service holds. The tests drive the picker
// either by taps or by calling its handlers, then step the driver so that work left for a frame is
// done before they check.
struct PdfPagesTest : ImportFixture {
    // Imports `file` as the file button does and returns the open picker.
    PopUpAskForPage* Open(const std::filesystem::path& file)
    {
        ImportFile(file);
        // A fatal assertion cannot be used in a function that returns a value, so a picker that
        // failed to open is recorded here and the test goes on.
        EXPECT_TRUE(Active("Screen_Capture/PdfViewer"));
        return PagePicker();
    }
    // Reads the current service, so a PDF must be open when this is called.
    int RenderedPages() const
    {
        int count = 0;
        for (const auto& image : PdfService::instance->pdfImages)
            count += image != nullptr;
        return count;
    }
};

}

TEST(TemporaryPdfResultsTest, SlotsCountFromOneAndOutsideThePagesNothingIsKept)
{
    TemporaryPdfResults store;
    // Each list gets one slot more than there are pages, so a page number is also its index.
    store.SetNumberOfPages(3);
    EXPECT_EQ(store.results.size(), 4u);
    EXPECT_EQ(store.translatedResults.size(), 4u);
    EXPECT_EQ(store.confidences.size(), 4u);
    store.AddResult("un", 1);
    store.AddTranslation("one", 1);
    store.AddConfidence(0.8f, 1);
    // Covers zero, a negative number, the first page past the end and one far beyond. Writes there
    // are dropped, and reads give an empty string or 0.
    for (int outside : { 0, -2, 4, 99 }) {
        store.AddResult("ailleurs", outside);
        store.AddTranslation("elsewhere", outside);
        store.AddConfidence(0.5f, outside);
        EXPECT_EQ(store.GetPageResult(outside), "");
        EXPECT_EQ(store.GetPageTranslation(outside), "");
        EXPECT_EQ(store.GetConfidence(outside), 0.0f);
    }
    EXPECT_EQ(store.results[0], "");
    // Below 2 counts as page 1.
    EXPECT_TRUE(store.HasPage(0));
    // The Has queries differ from the getters: HasPage(0) looks at page 1 and finds "un", while
    // GetPageResult(0) gave an empty string above.
    EXPECT_TRUE(store.HasPage(-2));
    EXPECT_TRUE(store.HasTranslation(0));
    // Page 2 is inside the file but has no result yet; page 4 is outside it. Both count as absent.
    EXPECT_FALSE(store.HasPage(2));
    EXPECT_FALSE(store.HasPage(4));
    EXPECT_EQ(store.GetPageResult(1), "un");
    EXPECT_FLOAT_EQ(store.GetConfidence(1), 0.8f);
}

TEST_F(PdfPagesTest, ConfirmedPagesAreClampedToTheFile)
{
    Open(ThreePages());
    auto* pdf = PdfService::instance.get();
    struct Case {
        int asked, recognised;
    };
    // With three pages, 0 and -5 rise to 1, 2 stays and 9 falls to 3.
    for (const Case c : { Case { 0, 1 }, Case { -5, 1 }, Case { 2, 2 }, Case { 9, 3 } }) {
        SCOPED_TRACE(c.asked);
        pdf->ConfirmPageInput(c.asked);
        EXPECT_EQ(pdf->requestedPdfPage, c.recognised);
        EXPECT_EQ(PageRouter::instance->activePageName, "Screen_CaptureProcessing");
    }
    // Fetches outside the file do nothing.
    pdf->FetchPDFImage(0);
    pdf->FetchPDFImage(4);
    EXPECT_FALSE(pdf->GetImageOfPage(4));
    EXPECT_FALSE(pdf->GetImageOfPage(0));
}

TEST_F(PdfPagesTest, ANewServiceReleasesTheOneBefore)
{
    ASSERT_TRUE(ocr->SetOCRPdfToProcess(ThreePages("a.pdf").string()));
    auto* first = PdfService::instance.get();
    // The weak pointer tells when the old service is really gone, which the raw pointer cannot.
    Engine::WeakPtr<PdfService> firstAlive(first);
    ASSERT_TRUE(first->GetImageOfPage(1));
    ASSERT_TRUE(ocr->SetOCRPdfToProcess(ThreePages("b.pdf").string()));
    EXPECT_NE(PdfService::instance.get(), first);
    // The old service drops its images as soon as it is replaced, while the object itself lives
    // until the next step. The raw pointer may therefore be used here, but not after that step.
    EXPECT_FALSE(first->GetImageOfPage(1));
    driver->Step();
    EXPECT_FALSE(firstAlive);
    EXPECT_EQ(PdfService::instance->pdfName, "b.pdf");
}

TEST_F(PdfPagesTest, TheButtonsFollowThePageAndTypedPagesOutsideTheFileAreIgnored)
{
    Import::WritePdf(File("one.pdf"), { Import::Portrait("Seule page") });
    Open(File("one.pdf"));
    // The only page is both first and last, so neither direction is offered.
    EXPECT_FALSE(Active("Screen_Capture/PdfViewer/PrevButton"));
    EXPECT_FALSE(Active("Screen_Capture/PdfViewer/NextButton"));
    Tap("Screen_Capture/PdfViewer/CancelButton");

    auto* page = Open(ThreePages());
    auto* total = Find("Screen_Capture/PdfViewer/TotalPages")->GetComponent<Engine::TextElement>();
    EXPECT_EQ(total->text(), "3");
    // Text that is no number, numbers outside 1 to 3, an empty field and a fraction all leave the
    // page at 1; "2.5" is not cut down to 2.
    for (const char* typed : { "abc", "0", "4", "-1", "", "2.5" }) {
        SCOPED_TRACE(typed);
        page->OnValueEndEdit(typed);
        EXPECT_EQ(page->currentPage, 1);
    }
    page->OnValueEndEdit("3");
    driver->Step();
    EXPECT_EQ(page->currentPage, 3);
    EXPECT_EQ(page->pageInput->text(), "3");
    EXPECT_TRUE(Active("Screen_Capture/PdfViewer/PrevButton"));
    EXPECT_FALSE(Active("Screen_Capture/PdfViewer/NextButton"));
    // The button is hidden on the last page, so its handler is called directly to show that it
    // stops at the end by itself.
    page->OnNextButtonClick();
    EXPECT_EQ(page->currentPage, 3);

    // Cancel goes back to page 1 and closes.
    Tap("Screen_Capture/PdfViewer/CancelButton");
    EXPECT_EQ(page->currentPage, 1);
    EXPECT_FALSE(Active("Screen_Capture/PdfViewer"));

    // Cancelling closed only the picker: the service is still there, so the picker can open again
    // without a new import.
    capture->AskForPageInput();
    driver->Step();
    // The page typed in the field is the one extracted.
    page->pageInput->SetText("2");
    capture->ConfirmPageInput();
    EXPECT_EQ(PdfService::instance->requestedPdfPage, 2);
    EXPECT_FALSE(Active("Screen_Capture/PdfViewer"));
}

TEST_F(PdfPagesTest, ThePreviewTakesTheShapeOfEachPage)
{
    auto* page = Open(ThreePages());
    auto* background = Engine::UI::RectTransform::Of(Find("Screen_Capture/PdfViewer/PdfBackground"));
    EXPECT_LT(background->sizeDelta().x, background->sizeDelta().y);
    // A4 portrait gives 595 / 842, about 0.71; the landscape page below gives the inverse, about
    // 1.42.
    EXPECT_NEAR(background->sizeDelta().x / background->sizeDelta().y, 595.0 / 842, 0.01);
    // Capturing starts once the first page is shown, so the "Resizing" line must come from the
    // move to page 2.
    Tests::LogCapture log;
    page->OnNextButtonClick();
    driver->Step();
    EXPECT_TRUE(log.Contains("Resizing"));
    EXPECT_NEAR(background->sizeDelta().x / background->sizeDelta().y, 842.0 / 595, 0.01);
    // The picker shows the very texture the service keeps for that page, not a copy.
    EXPECT_EQ(page->pdfPageImage->texture(), PdfService::instance->GetImageOfPage(2));
    EXPECT_GT(page->textureRatio, 1);
}

TEST_F(PdfPagesTest, APageThatCannotBeRenderedIsTriedAgainOnlyWhenAskedAgain)
{
    // Page 2's media box is too large for any number: poppler gives it no size.
    Import::WriteRawPdf(File("odd.pdf"), { "0 0 595 842", "0 0 " + std::string(400, '9') + " 842", "0 0 595 842" });
    auto* page = Open(File("odd.pdf"));
    Tests::LogCapture log;
    page->OnNextButtonClick();
    // Ten frames pass on the broken page, and the single failure counted below shows that
    // rendering is not tried again in each of them.
    driver->Step(10);
    auto failures = [&] {
        int count = 0;
        for (const auto& line : log.Lines())
            count += line.find("PDF rendering failed!") != std::string::npos;
        return count;
    };
    EXPECT_EQ(failures(), 1);
    EXPECT_FALSE(PdfService::instance->GetImageOfPage(2));
    // Away and back: one more try.
    page->OnNextButtonClick();
    // Page 3 renders normally, so the second failure comes from the return to page 2 alone.
    driver->Step(2);
    page->OnPrevButtonClick();
    driver->Step(5);
    EXPECT_EQ(failures(), 2);
    // Extracting it tries again; the run then has no image and ends in the processing page's failure.
    Tap("Screen_Capture/PdfViewer/ExtractButton");
    // The run is stepped until the failure panel shows, so the third attempt has been logged by
    // the time it is counted.
    ASSERT_TRUE(StepUntil([&] { return Active("Screen_CaptureProcessing/Fail"); }));
    EXPECT_EQ(failures(), 3);
}

TEST_F(PdfPagesTest, OnlyTheLastFivePagesViewedKeepTheirImage)
{
    std::vector<Import::PdfPageSpec> pages;
    for (int i = 1; i <= 7; ++i)
        pages.push_back(Import::Portrait("Page " + std::to_string(i)));
    Import::WritePdf(File("seven.pdf"), pages);
    auto* page = Open(File("seven.pdf"));
    // Opening shows page 1 and six moves reach page 7. The step after each move lets that page be
    // rendered before the next is asked for.
    for (int i = 1; i < 7; ++i) {
        page->OnNextButtonClick();
        driver->Step();
    }
    EXPECT_EQ(RenderedPages(), PdfService::kCachedPages);
    // Seven pages were viewed and five are kept, 3 to 7, so the two oldest are gone.
    EXPECT_FALSE(PdfService::instance->GetImageOfPage(1));
    EXPECT_FALSE(PdfService::instance->GetImageOfPage(2));
    EXPECT_TRUE(PdfService::instance->GetImageOfPage(7));
    // Page 1 again: rendered anew, and the oldest of the others makes room.
    page->OnValueEndEdit("1");
    driver->Step();
    EXPECT_TRUE(PdfService::instance->GetImageOfPage(1));
    EXPECT_EQ(page->pdfPageImage->texture(), PdfService::instance->GetImageOfPage(1));
    // Page 3 was the oldest image held, so it gives way to page 1 and the cache now holds 4, 5, 6,
    // 7 and 1.
    EXPECT_FALSE(PdfService::instance->GetImageOfPage(3));
    EXPECT_EQ(RenderedPages(), PdfService::kCachedPages);
}

TEST_F(PdfPagesTest, APageWithAStoredResultOffersItInsteadOfExtracting)
{
    auto* page = Open(ThreePages());
    // The import has already made the slots for three pages, so a result can be stored without
    // running recognition.
    TemporaryPdfResults::instance->AddResult("Page deux", 2);
    EXPECT_TRUE(Active("Screen_Capture/PdfViewer/ExtractButton"));
    // The page is set directly, without the button handler, so the picker stays open and takes up
    // the change in the next frame. Moving with the Next button would go straight to the stored
    // result, as the next test shows.
    page->currentPage = 2;
    driver->Step();
    EXPECT_TRUE(Active("Screen_Capture/PdfViewer/SwitchButton"));
    EXPECT_FALSE(Active("Screen_Capture/PdfViewer/ExtractButton"));
    EXPECT_EQ(page->titleText->text(), "Result");
    EXPECT_EQ(page->pageInput->text(), "2");
    // Page 3 has no stored result, so extraction is offered again.
    page->OnNextButtonClick();
    driver->Step();
    EXPECT_FALSE(Active("Screen_Capture/PdfViewer/SwitchButton"));
    EXPECT_TRUE(Active("Screen_Capture/PdfViewer/ExtractButton"));
}

TEST_F(PdfPagesTest, SteppingOntoAStoredPageShowsItsResultWithoutReadingItAgain)
{
    auto* page = Open(ThreePages());
    TemporaryPdfResults::instance->AddResult("Page deux", 2);
    // Counted before the move, so that the last check proves the processing page was never shown
    // on the way to the result.
    const int launches = processingShows->shown;
    page->OnNextButtonClick();
    driver->Step();
    EXPECT_EQ(page->pageInput->text(), "2");
    EXPECT_FALSE(Active("Screen_Capture/PdfViewer"));
    EXPECT_TRUE(Active("Screen_Resultat"));
    // The service must follow to page 2 as well, although nothing was extracted.
    EXPECT_EQ(PdfService::instance->requestedPdfPage, 2);
    EXPECT_EQ(Screens::ResultPageInUse::Portrait()->screenVars->detectedText, "Page deux");
    EXPECT_EQ(processingShows->shown, launches);
}
