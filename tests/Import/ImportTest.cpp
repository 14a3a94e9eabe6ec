// Gallery and file import from the capture page: a picked picture takes the edit road, a picked PDF opens the page
// picker, and a cancel or a file that cannot be used leaves the capture page as it was, with nothing stale kept.

#include "Import/ImportFixture.h"

#include "Engine/Render/Texture2D.h"
#include "Platform/Camera/AccessStatus.h"
#include "Support/LogCapture.h"

using namespace Tests;

namespace {

struct ImportTest : ImportFixture { };

}

TEST_F(ImportTest, APickedPdfOpensThePagePickerOnItsFirstPage)
{
    ImportFile(ThreePages());
    ASSERT_TRUE(Active("Screen_Capture/PdfViewer"));
    EXPECT_FALSE(Active("Screen_Capture_Loading"));
    ASSERT_EQ(picker->requests.size(), 1u);
    EXPECT_EQ(picker->requests[0].mimeTypes, (std::vector<std::string> { "image/*", "application/pdf" }));
    EXPECT_EQ(picker->requests[0].start, Platform::PickerStart::Files);
    auto* pdf = PdfService::instance.get();
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->pdfTotalPages, 3);
    EXPECT_EQ(pdf->pdfName, "three.pdf");
    EXPECT_TRUE(ocr->isReadingPDF);
    ASSERT_TRUE(TemporaryPdfResults::instance);
    EXPECT_EQ(TemporaryPdfResults::instance->results.size(), 4u);
    EXPECT_EQ(PagePicker()->currentPage, 1);
    EXPECT_FALSE(Active("Screen_Capture/PdfViewer/PrevButton"));
    EXPECT_TRUE(Active("Screen_Capture/PdfViewer/NextButton"));

    // Next, then extract: page 2 goes to recognition.
    Tap("Screen_Capture/PdfViewer/NextButton");
    EXPECT_EQ(PagePicker()->currentPage, 2);
    const int launches = processingShows->shown;
    Tap("Screen_Capture/PdfViewer/ExtractButton");
    EXPECT_FALSE(Active("Screen_Capture/PdfViewer"));
    EXPECT_EQ(pdf->requestedPdfPage, 2);
    EXPECT_EQ(processingShows->shown, launches + 1);
    EXPECT_EQ(PageRouter::instance->activePageName, "Screen_CaptureProcessing");
}

TEST_F(ImportTest, ACancelOrAFileThatCannotBeUsedLeavesTheCapturePageAsItWas)
{
    ThreePages("SCAN.PDF");
    Import::WriteBytes(File("corrupt.pdf"), "%PDF-1.7\nnot really\n");
    const std::string jpeg = Import::JpegWithRedLeftColumn(400, 300);
    Import::WriteBytes(File("truncated.jpg"), jpeg.substr(0, jpeg.size() / 2));
    struct Case {
        const char* name;
        std::optional<std::filesystem::path> file;
        const char* logged;
    };
    const Case cases[] = {
        { "cancel", std::nullopt, "Operation cancelled" },
        // Only a name ending in ".pdf" is read as a PDF: capitals go to the picture decoder, which refuses it.
        { "capital extension", File("SCAN.PDF"), "neither a PNG nor a JPEG" },
        { "corrupt PDF", File("corrupt.pdf"), "PDF not imported" },
        { "truncated JPEG", File("truncated.jpg"), "not imported" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A photo from before must not be recognised in place of the file.
        ocr->SetOCRTextureToProcess(Picture());
        Tests::LogCapture log;
        const int launches = processingShows->shown;
        ImportFile(c.file);
        driver->Step();
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_FALSE(Active("Screen_Capture_Loading"));
        EXPECT_FALSE(Active("Screen_Capture/PdfViewer"));
        EXPECT_FALSE(Active("Screen_Edit_Image"));
        EXPECT_TRUE(Active("Screen_Capture"));
        EXPECT_EQ(processingShows->shown, launches);
        EXPECT_FALSE(PdfService::instance);
        EXPECT_FALSE(ocr->isReadingPDF);
        if (c.file)
            EXPECT_FALSE(ocr->_loadedTexture);
    }
}

TEST_F(ImportTest, APickedPictureTakesTheEditRoadAndTheGalleryOpensInThePictures)
{
    Import::WriteBytes(File("turned.png"), Import::PngWithOrientation(60, 30, 6));
    picker->Respond(File("turned.png"));
    Tap("Screen_Capture/BottomMenu/GalleryButton");
    driver->Step(2);
    ASSERT_EQ(picker->requests.size(), 1u);
    EXPECT_EQ(picker->requests[0].start, Platform::PickerStart::Pictures);
    EXPECT_EQ(picker->requests[0].mimeTypes, std::vector<std::string> { "image/*" });
    ASSERT_TRUE(ocr->_loadedTexture);
    EXPECT_EQ(ocr->_loadedTexture->width(), 30);
    EXPECT_FALSE(ocr->isReadingPDF);
    EXPECT_TRUE(Active("Screen_Edit_Image"));
}

TEST_F(ImportTest, TheFileButtonWaitingForAccessPicksAFileOnceAccessComes)
{
    gallery->access = Platform::AccessStatus::NotDetermined;
    UserPermission::GetGalleryPermission();
    Tap("Screen_Capture/BottomMenu/FileButton");
    EXPECT_TRUE(Active("Screen_Capture/GalleryNoAccess"));
    EXPECT_TRUE(picker->requests.empty());
    gallery->access = Platform::AccessStatus::Authorised;
    UserPermission::RequestGalleryAccess();
    driver->Step(2);
    ASSERT_EQ(picker->requests.size(), 1u);
    EXPECT_EQ(picker->requests[0].mimeTypes, (std::vector<std::string> { "image/*", "application/pdf" }));
}

TEST_F(ImportTest, ANewPdfReplacesTheServiceAndClosingItEndsThePdfInput)
{
    ImportFile(ThreePages("first.pdf"));
    auto* first = PdfService::instance.get();
    ASSERT_TRUE(first);
    Engine::WeakPtr<PdfService> firstAlive(first);
    Tap("Screen_Capture/PdfViewer/CancelButton");
    EXPECT_FALSE(Active("Screen_Capture/PdfViewer"));
    ImportFile(ThreePages("second.pdf"));
    ASSERT_TRUE(PdfService::instance);
    EXPECT_EQ(PdfService::instance->pdfName, "second.pdf");
    EXPECT_FALSE(firstAlive);

    // Closing the picker and its service: the next run has no PDF page and no image, and ends in an error.
    capture->ClosePdfViewerAndService();
    driver->Step();
    EXPECT_FALSE(PdfService::instance);
    EXPECT_FALSE(ocr->isReadingPDF);
    ocr->CleanPreview();
    ocr->LaunchProcessing(false);
    ASSERT_TRUE(StepUntil([&] { return RunEnded(); }));
    EXPECT_EQ(errors, 1);
}
