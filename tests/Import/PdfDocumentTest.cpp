// Opening and rendering PDF files the tests write: page counts, the 200 dpi size and its 2,500 px cap, white
// paper, the row order, and files that are not PDFs.

#include "Import/ImportFixtures.h"
#include "Platform/Folders/TemporaryFolders.h"
#include "Platform/Pdf/PdfDocument.h"

#include <gtest/gtest.h>

namespace {

using Platform::PdfDocument;
using Platform::RowOrder;
using namespace Tests::Import;

// Googletest builds a new fixture for each test, so every test has its own folder and file names
// can repeat. File only composes a path and creates nothing, which lets a test name a file that
// does not exist.
struct PdfDocumentTest : testing::Test {
    Platform::TemporaryFolders folders { "quilbo-pdf" };
    std::filesystem::path File(const char* name) const { return folders.Root() / name; }
};

// Whether the pixel is paper white.
bool White(const Platform::DecodedImage& image, int x, int y)
{
    // Each pixel takes four bytes: in an image 1653 wide, pixel (0, 1) starts at byte 6612. Alpha
    // is compared too, so a transparent pixel is not white.
    const uint8_t* p = &image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
    return p[0] == 255 && p[1] == 255 && p[2] == 255 && p[3] == 255;
}

// The first row, from the top, that holds ink.
int FirstInkRowFromTop(const Platform::DecodedImage& image, RowOrder order)
{
    for (int row = 0; row < image.height; ++row) {
        // Converts a row counted from the top into a stored row: with 2339 rows stored bottom up,
        // row 0 is y = 2338.
        const int y = order == RowOrder::TopDown ? row : image.height - 1 - row;
        for (int x = 0; x < image.width; ++x)
            if (!White(image, x, y))
                return row;
    }
    // A blank page gives -1, which fails the lower bound checked by the caller.
    return -1;
}

}

TEST_F(PdfDocumentTest, PagesRenderAt200DpiOnWhiteInEitherRowOrder)
{
    WritePdf(File("three.pdf"), { Portrait("Première page"), Landscape("Deuxième page, en paysage"), Portrait("Troisième page") });
    auto document = PdfDocument::Open(File("three.pdf").string());
    ASSERT_TRUE(document) << document.Error();
    EXPECT_EQ(document.Value().PageCount(), 3);

    struct Case {
        int index;
        int width, height;
    };
    // A4 is 595 x 842 points: 1653 x 2339 pixels at 200 dpi.
    for (const Case c : { Case { 0, 1653, 2339 }, Case { 1, 2339, 1653 } }) {
        auto topDown = document.Value().RenderPage(c.index, RowOrder::TopDown);
        auto bottomUp = document.Value().RenderPage(c.index, RowOrder::BottomUp);
        ASSERT_TRUE(topDown && bottomUp);
        // A point is 1/72 inch, so 595 * 200 / 72 = 1652.8 rounds to 1653 and 842 * 200 / 72 =
        // 2338.9 to 2339.
        EXPECT_EQ(topDown.Value().width, c.width);
        EXPECT_EQ(topDown.Value().height, c.height);
        EXPECT_TRUE(White(topDown.Value(), 0, 0));
        EXPECT_TRUE(White(topDown.Value(), c.width - 1, c.height - 1));
        // The text sits near the top of the page in both orders.
        const int inkTop = FirstInkRowFromTop(topDown.Value(), RowOrder::TopDown);
        // The band of 100 to 400 pixels is 36 to 144 points below the top edge.
        EXPECT_GT(inkTop, 100);
        EXPECT_LT(inkTop, 400);
        // If both orders stored the rows alike, counting from the other end would give a different
        // row here.
        EXPECT_EQ(FirstInkRowFromTop(bottomUp.Value(), RowOrder::BottomUp), inkTop);
    }
    // Indexes count from zero, so 3 is the first one past a three-page file.
    EXPECT_FALSE(document.Value().RenderPage(3, RowOrder::TopDown));
    EXPECT_FALSE(document.Value().RenderPage(-1, RowOrder::TopDown));
}

TEST_F(PdfDocumentTest, ALargePageIsScaledToAtMost2500PixelsOnItsLongSide)
{
    // At 200 dpi this page would be about 4678 x 3308 pixels; the cap brings it to 2500 x 1768
    // with the proportions kept.
    WritePdf(File("poster.pdf"), { { 1684, 1191, "A2" } });
    auto document = PdfDocument::Open(File("poster.pdf").string());
    ASSERT_TRUE(document);
    auto page = document.Value().RenderPage(0, RowOrder::BottomUp);
    ASSERT_TRUE(page);
    EXPECT_EQ(page.Value().width, PdfDocument::kMaxLongSide);
    EXPECT_NEAR(page.Value().height, 2500.0 * 1191 / 1684, 1.0);
}

TEST_F(PdfDocumentTest, FilesThatAreNotReadablePdfsAreRefusedWithAMessage)
{
    // One file has a PDF header over a broken body, one holds JPEG bytes under a PDF name and one
    // is empty; "missing.pdf" is never written.
    WriteBytes(File("corrupt.pdf"), "%PDF-1.4\nthis is not a PDF body at all\n%%EOF\n");
    WriteBytes(File("picture.pdf"), JpegWithRedLeftColumn(8, 8));
    WriteBytes(File("empty.pdf"), "");
    for (const char* name : { "corrupt.pdf", "picture.pdf", "empty.pdf", "missing.pdf" }) {
        SCOPED_TRACE(name);
        auto document = PdfDocument::Open(File(name).string());
        ASSERT_FALSE(document);
        EXPECT_NE(document.Error().find(name), std::string::npos) << document.Error();
    }
}
