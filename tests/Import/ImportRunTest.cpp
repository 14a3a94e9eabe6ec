// Scripted headless runs of the whole app against the local services started here: a French PDF picked with the
// file button, read from its second page; a photographed page given on the command line; and a corrupt file
// that leaves the capture page usable.

#include "Import/ImportFixtures.h"
#include "Platform/Pdf/PdfDocument.h"
#include "Support/AppRunFixture.h"
#include "Support/LogCapture.h"
#include "Support/PagePhoto.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

namespace fs = std::filesystem;

// The three sentences differ in the words the tests look for: "grande", "préparent" and "scolaire"
// occur only on page two and "canapé" only on page one, so the recognised text tells which page
// was read. "grand-père" on page three does not contain "grande". Keep these words apart when
// changing the sentences.
const char* const kPageOne = "Le chat dort sur le canapé pendant que la pluie tombe sur le jardin.";
const char* const kPageTwo = "Les élèves préparent une grande fête pour la fin de l'année scolaire.";
const char* const kPageThree = "Mon grand-père raconte des histoires de marins au coin du feu.";

// A printed page as a phone photographs it: the page, turned a little, on a grey table.
std::string PhotoOfPage(const fs::path& pdf)
{
    // The page is rendered once, copied into a Cairo surface, then drawn turned and scaled onto a
    // larger grey surface that is encoded as JPEG. Rows are asked for top first because Cairo
    // surfaces store them that way.
    auto document = Platform::PdfDocument::Open(pdf.string());
    auto page = document.Value().RenderPage(0, Platform::RowOrder::TopDown).Value();
    cairo_surface_t* paper = cairo_image_surface_create(CAIRO_FORMAT_RGB24, page.width, page.height);
    unsigned char* data = cairo_image_surface_get_data(paper);
    // Cairo chooses the row length in bytes, so rows are addressed through the stride and not
    // through width * 4.
    const int stride = cairo_image_surface_get_stride(paper);
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) {
            // Four bytes R, G, B, A become one native 32-bit value 0x00RRGGBB, the layout of
            // RGB24, and alpha is dropped: 255, 128, 0 gives 0xFF8000.
            const uint8_t* in = &page.rgba[(size_t(y) * size_t(page.width) + size_t(x)) * 4];
            *reinterpret_cast<uint32_t*>(data + y * stride + x * 4) = uint32_t(in[0]) << 16 | uint32_t(in[1]) << 8 | in[2];
        }
    // Cairo must be told that the pixels were written behind its back before the surface serves as
    // a source.
    cairo_surface_mark_dirty(paper);

    const int width = 1100, height = 1500;
    cairo_surface_t* photo = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(photo);
    cairo_set_source_rgb(cr, 0.42, 0.43, 0.45);
    cairo_paint(cr);
    // The origin moves to the middle of the photo before turning and scaling, so both happen about
    // the centre; the source offset of half a page then puts the page's centre there. An A4 page
    // of 1653 x 2339 pixels shrinks to about 992 x 1403 and, even turned, leaves grey on all sides
    // of the 1100 x 1500 photo.
    cairo_translate(cr, width / 2.0, height / 2.0);
    cairo_rotate(cr, -1.2 * M_PI / 180);
    const double scale = 0.6;
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, paper, -page.width / 2.0, -page.height / 2.0);
    cairo_paint(cr);
    cairo_destroy(cr);

    std::string jpeg = Tests::CairoJpeg(photo, 88);
    cairo_surface_destroy(photo);
    cairo_surface_destroy(paper);
    return jpeg;
}

// Supplies the runs with their two inputs: a photograph of page two for the camera, and a
// three-page book for the file button. Both are written under the fixture's own folder, so that
// folder must exist before either is made.
struct ImportRunTest : Tests::AppRunFixture {
    // The camera's picture: the second page, printed alone and photographed.
    std::string PageJpeg() override
    {
        Tests::Import::WritePdf(folders.Root() / "page.pdf", { Tests::Import::Portrait(kPageTwo) });
        return PhotoOfPage(folders.Root() / "page.pdf");
    }

    void SetUp() override
    {
        AppRunFixture::SetUp();
        book = folders.Root() / "livre.pdf";
        Tests::Import::WritePdf(book, { Tests::Import::Portrait(kPageOne), Tests::Import::Portrait(kPageTwo), Tests::Import::Portrait(kPageThree) });
    }

    fs::path book;
};

}

TEST_F(ImportRunTest, ThePickedPdfsSecondPageIsReadAndReachesTheResultPage)
{
    Tests::LogCapture log;
    // The file to pick is named before the button is tapped, so the answer is ready when the app
    // asks. An inactive PrevButton shows that the picker opened on page one; a single tap on
    // NextButton then selects page two.
    const int status = RunApp("wait 1\n"
                              "pick " + book.string() + "\n"
                              "tap Screen_Capture/BottomMenu/FileButton\n"
                              "frames 3\n"
                              "expect-active Screen_Capture/PdfViewer\n"
                              "expect-inactive Screen_Capture/PdfViewer/PrevButton\n"
                              "tap Screen_Capture/PdfViewer/NextButton\n"
                              "frames 2\n"
                              "tap Screen_Capture/PdfViewer/ExtractButton\n"
                              "wait-until-active 5 Screen_CaptureProcessing\n"
                              "wait-until-active 90 Screen_Resultat\n");
    EXPECT_EQ(status, 0);
    EXPECT_NE(text.find("grande"), std::string::npos) << text;
    EXPECT_NE(text.find("scolaire"), std::string::npos) << text;
    // A word from page one would mean that the page change did not reach recognition.
    EXPECT_EQ(text.find("canapé"), std::string::npos) << text;
    // Three pages give four slots, because pages count from one and slot 0 stays unused. The
    // assertion stops the test before the indexing below could run past the end.
    ASSERT_EQ(storedPages.size(), 4u);
    EXPECT_EQ(storedPages[1], "");
    EXPECT_EQ(storedPages[2], text);
    EXPECT_EQ(storedPages[3], "");
}

TEST_F(ImportRunTest, APhotographedPageGivenOnTheCommandLineReachesTheResultPage)
{
    sharedFiles = { page.string() };
    Tests::LogCapture log;
    // Nothing is tapped here: the file alone must lead to the result, without stopping at the edit
    // page.
    const int status = RunApp("wait-until-active 90 Screen_Resultat\n"
                              "expect-inactive Screen_Edit_Image\n");
    EXPECT_EQ(status, 0);
    EXPECT_NE(text.find("préparent"), std::string::npos) << text;
    EXPECT_NE(text.find("scolaire"), std::string::npos) << text;
}

TEST_F(ImportRunTest, ACorruptFileImportsNothingAndTheCapturePageStaysUsable)
{
    // The header is that of a PDF, but the only object is never closed and there is no page tree.
    Tests::Import::WriteBytes(folders.Root() / "broken.pdf", "%PDF-1.7\n1 0 obj << /Type /Catalog\n");
    Tests::LogCapture log;
    // After the refusal the script goes on to take a photo, which shows that the capture page
    // still works and is not merely visible.
    const int status = RunApp("wait 1\n"
                              "pick " + (folders.Root() / "broken.pdf").string() + "\n"
                              "tap Screen_Capture/BottomMenu/FileButton\n"
                              "frames 3\n"
                              "expect-inactive Screen_Capture/PdfViewer\n"
                              "expect-inactive Screen_Capture_Loading\n"
                              "expect-active Screen_Capture\n"
                              "tap Screen_Capture/BottomMenu/PhotoButton\n"
                              "expect-active Screen_Edit_Image\n"
                              "wait-until-active 5 Screen_CaptureProcessing\n");
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(log.Contains("PDF not imported"));
    // The photo was processed, yet no page slots may exist, since no PDF was opened.
    EXPECT_TRUE(storedPages.empty());
}
