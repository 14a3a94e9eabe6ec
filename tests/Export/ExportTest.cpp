/*
 * Exports result pages to real PDF files and reads them back as text and pixels, after checking
 * the small calculations the export rests on. The export tests show a text, step a few frames and
 * run the export to its end; only then do they look at the files, the message and the loader.
 * Failure is brought about by putting a plain file where a folder belongs, and must still end with
 * a message and the loader gone. The last tests join strips by hand and try the PDF writer and the
 * share sheet on their own.
 */
#include "Export/ExportFixture.h"

#include "Engine/UI/AreaRenderer.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/PdfWriter.h"
#include "Engine/UI/RectTransform.h"
#include "Platform/Downloads/FolderDownloads.h"
#include "Platform/Share/DesktopShareSheet.h"
#include "Scripts/Managers/OCRManager.h"
#include "Scripts/Screens/ScreenShareManager.h"
#include "Scripts/Tools/Rendering/ExportStripPlan.h"
#include "Scripts/Tools/Service/PdfService.h"
#include "Scripts/Tools/Sharing/ClipboardExtension.h"
#include "Scripts/Tools/Sharing/PdfCreator.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace Tests {
namespace {

namespace fs = std::filesystem;
using Corvane::Scripts::Screens::ScreenShareManager;
using Corvane::Scripts::Tools::Rendering::ExportStrip;
using Corvane::Scripts::Tools::Rendering::ExportStripPlan;
using Corvane::Scripts::Tools::Sharing::PdfCreator;

const std::string kFrenchParagraph
    = "Le petit bateau glisse doucement sur la rivière. Les enfants regardent les poissons qui dansent sous l'eau claire, "
      "et leur grand-mère raconte une histoire très ancienne : celle d'un pêcheur qui parlait aux oiseaux. ";

std::string FrenchText(int paragraphs)
{
    std::string text;
    for (int i = 0; i < paragraphs; ++i)
        text += kFrenchParagraph;
    return text;
}

// Runs of white space as one space, none at either end, none after a hyphen: the PDF breaks lines where the page
// wraps them (also after the hyphen of "grand-mère").
std::string Words(const std::string& text)
{
    std::istringstream in(text);
    std::string word, out;
    // An empty result is tested before back(), which needs at least one character. "grand-" and
    // "mère" on two lines come out as "grand-mère", while "le" and "chat" get one space between
    // them.
    while (in >> word)
        out += (out.empty() || out.back() == '-' ? "" : " ") + word;
    return out;
}

// The page as a picture under build-test/screenshots, to be looked at.
void SavePng(const PdfPages::Page& page, const std::string& name)
{
    Engine::Texture2D picture(page.width, page.height);
    // Page rows count from the top and texture rows from the bottom: in a page 100 rows high, row
    // 0 goes to texture row 99.
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x)
            picture.SetPixel32(x, page.height - 1 - y, page.At(x, y));
    fs::create_directories(QUILBO_BINARY_DIR "/screenshots");
    picture.EncodeToPNG(QUILBO_BINARY_DIR "/screenshots/" + name);
}

// A UI text in the interface's language (the fixture's is French).
std::string Ui(const std::string& key) { return Corvane::Scripts::Tools::Translation::LanguageManager::GetText(key); }

int Distance(Engine::Color32 a, Engine::Color32 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// Binary mode keeps every byte as it is. A file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), {} };
}

TEST(ExportStripPlanTest, RenderedHeightGivesStripsOf770RowsAndALastOneOfAtLeastOne)
{
    struct Case {
        float rendered;
        int total;
        int last;
    };
    // The planned height is the rendered one plus 200, cut into strips of 770: 570 gives exactly
    // 770, one full strip; 571 gives 771, so a second strip of 1 row; 1340 gives 1540, two full
    // strips; 0 leaves 200. A fraction is dropped from the last strip: 769.9 becomes 769.
    for (const Case& c : { Case { 570, 1, 770 }, Case { 1340, 2, 770 }, Case { 571, 2, 1 }, Case { 0, 1, 200 }, Case { 569.9f, 1, 769 } }) {
        const auto plan = ExportStripPlan::For(c.rendered);
        EXPECT_EQ(plan.total, c.total) << c.rendered;
        EXPECT_EQ(plan.lastHeight, c.last) << c.rendered;
    }
}

TEST(ExportFontSizeTest, TheReadersRangeMapsOntoTheExportsAndEqualBoundsKeepTheSize)
{
    // The lower bound stays at 20 and the upper goes to 35, with a straight line between: 40 is
    // halfway from 20 to 60, hence 20 + 0.5 * 15 = 27.5.
    EXPECT_FLOAT_EQ(ResultRendering::ExportFontSize(20, 20, 60), 20);
    EXPECT_FLOAT_EQ(ResultRendering::ExportFontSize(60, 20, 60), 35);
    EXPECT_FLOAT_EQ(ResultRendering::ExportFontSize(40, 20, 60), 27.5f);
    // Equal slider bounds: no range to map from, no division by zero.
    EXPECT_FLOAT_EQ(ResultRendering::ExportFontSize(30, 30, 30), 30);
}

TEST(ExportRowsTest, TextRowsAreCountedFromTheBottomUpToTheFirstBackgroundRow)
{
    const Engine::Color background = Engine::Color::FromBytes(250, 240, 200);
    Engine::Texture2D rows(4, 6, background);
    EXPECT_EQ(ResultRendering::CountTextRowsFromBottom(rows, background.ToColor32()), 0);
    // Row 0 is the lowest. Rows 0 and 1 hold ink and row 2 none, so the count stops at 2 and never
    // reaches row 4.
    rows.SetPixel(2, 0, Engine::Color::black());
    rows.SetPixel(0, 1, Engine::Color::black());
    rows.SetPixel(3, 4, Engine::Color::black()); // above a background row: not part of the cut line
    EXPECT_EQ(ResultRendering::CountTextRowsFromBottom(rows, background.ToColor32()), 2);
    for (int y = 0; y < 6; ++y)
        rows.SetPixel(1, y, Engine::Color::black());
    EXPECT_EQ(ResultRendering::CountTextRowsFromBottom(rows, background.ToColor32()), 6);
    // A pixel that differs only in alpha is not background either.
    Engine::Texture2D faint(1, 1, Engine::Color(background.r, background.g, background.b, 0.5f));
    EXPECT_EQ(ResultRendering::CountTextRowsFromBottom(faint, background.ToColor32()), 1);
}

class ExportTest : public ExportFixture { };

TEST_F(ExportTest, TwoPageFrenchTextGivesAPdfOfTheShownTextInTheReadersColoursAndGradient)
{
    store->EditAppData("customBackgroundForExportEnabled", true);
    store->EditAppData("backgroundColor", std::string("FFF3C4"));
    store->EditAppData("fontColor", std::string("1A1A1A"));
    store->EditAppData("gradientColorEnabled", true);
    store->EditAppData("gradientColorName", std::string("Red"));
    // Text extraction groups letters into words by their gaps: a wide letter spacing reads as one word per letter.
    store->EditAppData("charSpacing", 0);
    ShowNewText(FrenchText(3));
    driver->Step(3);
    ASSERT_TRUE(Export());

    const auto files = PdfsIn(Downloads());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename().string().rfind("quilbo_", 0), 0u) << files[0];
    EXPECT_TRUE(PdfsIn(DataFolder()).empty()) << "moved, not copied";
    const PdfPages pdf = ReadPdf(files[0]);
    ASSERT_TRUE(pdf.error.empty()) << pdf.error;
    SavePng(pdf.pages[0], "export-fr-page1.png");
    ASSERT_EQ(pdf.pages.size(), 2u);
    std::string text;
    for (const auto& page : pdf.pages)
        text += page.text + "\n";
    // The text of all pages is joined before comparing, so a line lost or printed twice at the
    // page break shows up here.
    EXPECT_EQ(Words(text), Words(Shown()));

    const auto& first = pdf.pages[0];
    // At one pixel per point the page is 595 wide; with 36 on either side the usable columns are
    // 36 to 558, the limits of the scans below.
    EXPECT_EQ(first.width, 595);
    const Engine::Color32 background { 0xFF, 0xF3, 0xC4, 255 };
    // Inside the usable area the strip's background, in the margin the paper.
    EXPECT_EQ(first.At(300, 700), background);
    EXPECT_EQ(first.At(40, 400), background);
    EXPECT_EQ(first.At(10, 10), (Engine::Color32 { 255, 255, 255, 255 }));
    // The first line runs from the gradient's red towards black: its first inked pixels are red, its last dark.
    int top = -1;
    // Looks for the first row with ink. A distance above 200 passes over the faint edge pixels of
    // the letters, and the ends of both ranges leave the margins out.
    for (int y = 36; y < 120 && top < 0; ++y) {
        for (int x = 36; x < 559; ++x) {
            if (Distance(first.At(x, y), background) > 200) {
                top = y;
                break;
            }
        }
    }
    ASSERT_GE(top, 0);
    // The ink of the first line's first and last few columns, each at its darkest pixel.
    auto darkestIn = [&](int from, int to) {
        // White is the start value, so a range without ink returns white and fails the colour
        // checks. The column limits are inclusive and clamped to the usable area; the rows are the
        // 20 from the top of the first line.
        Engine::Color32 best { 255, 255, 255, 255 };
        for (int y = top; y < top + 20; ++y)
            for (int x = std::max(from, 36); x <= std::min(to, 558); ++x)
                if (first.At(x, y).r + first.At(x, y).g + first.At(x, y).b < best.r + best.g + best.b)
                    best = first.At(x, y);
        return best;
    };
    // Start values that the first inked column replaces; if none is found, the assertion below
    // compares 10020 with -1 and fails instead of going on with a false range.
    int left = 10000, right = -1;
    for (int y = top; y < top + 20; ++y) {
        for (int x = 36; x < 559; ++x) {
            if (Distance(first.At(x, y), background) > 300) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    ASSERT_LT(left + 20, right);
    // Each end is judged by nine columns, as a single one may hold only a thin, pale edge of a
    // letter. The darkest pixel comes closest to the ink's own colour, with the least background
    // blended in.
    const Engine::Color32 start = darkestIn(left, left + 8), end = darkestIn(right - 8, right);
    EXPECT_GT(start.r, 150) << "red: " << int(start.r) << "," << int(start.g) << "," << int(start.b);
    EXPECT_LT(start.g, 90);
    EXPECT_LT(end.r + end.g + end.b, 150) << "near black: " << int(end.r) << "," << int(end.g) << "," << int(end.b);

    // The plain text is on the clipboard, and the page says where the file went.
    EXPECT_EQ(Corvane::Scripts::Tools::Sharing::ClipboardExtension::GetClipboardData(), FrenchText(3));
    EXPECT_EQ(MessageShown(), Ui("You can find it in your <b>Downloads</b>."));
    EXPECT_TRUE(portrait->popupDownloadAndroidOpenFiles->activeSelf());
    EXPECT_FALSE(portrait->popupDownloadIosClose->activeSelf());
    driver->RunFor(3);
    EXPECT_FALSE(On("Screen_Capture_Loading"));
    EXPECT_TRUE(On("Screen_Resultat"));
}

TEST_F(ExportTest, WithoutTheReadersBackgroundThePdfIsBlackOnWhite)
{
    // A near-black background with white letters: if either got into the PDF, the white pixel or
    // the dark line end checked below would be missing.
    store->EditAppData("backgroundColor", std::string("101010"));
    store->EditAppData("fontColor", std::string("FFFFFF"));
    // A dark reader's gradient would fade the line ends to white: on the white page they stay dark.
    store->EditAppData("backgroundIsDark", true);
    store->EditAppData("gradientColorEnabled", true);
    store->EditAppData("gradientColorName", std::string("Red"));
    store->EditAppData("charSpacing", 0);
    ShowNewText("Bonjour tout le monde");
    driver->Step(2);
    ASSERT_TRUE(Export());
    const auto files = PdfsIn(Downloads());
    ASSERT_EQ(files.size(), 1u);
    const PdfPages pdf = ReadPdf(files[0]);
    ASSERT_EQ(pdf.pages.size(), 1u);
    const auto& page = pdf.pages[0];
    EXPECT_EQ(page.At(300, 300), (Engine::Color32 { 255, 255, 255, 255 }));
    int right = -1;
    // Of at most 765, a sum below 600 counts as ink. The last such column is the end of the line,
    // where the gradient would have done its fading.
    for (int y = 36; y < 90; ++y)
        for (int x = 36; x < 559; ++x)
            if (page.At(x, y).r + page.At(x, y).g + page.At(x, y).b < 600)
                right = std::max(right, x);
    ASSERT_GT(right, 100);
    int darkestAtTheEnd = 255 * 3;
    for (int y = 36; y < 90; ++y)
        for (int x = right - 10; x <= right; ++x)
            darkestAtTheEnd = std::min(darkestAtTheEnd, page.At(x, y).r + page.At(x, y).g + page.At(x, y).b);
    EXPECT_LT(darkestAtTheEnd, 150) << "the line ends in black";
}

TEST_F(ExportTest, TwoExportsInOneSecondGiveTwoFilesAndASecondTapMeanwhileStartsNothing)
{
    ShowNewText(FrenchText(1));
    driver->Step(2);
    // Three taps with no frame between them, two on one page and one on the other, so the guard
    // must hold across both pages: one file comes out.
    portrait->GeneratePDFButton(ScreenResultatManager::ExportPurpose::Download);
    portrait->GeneratePDFButton(ScreenResultatManager::ExportPurpose::Download);
    landscape->GeneratePDFButton(ScreenResultatManager::ExportPurpose::Download);
    driver->Step(2);
    // Export() watches only one page's guard, so both pages and the renderer are awaited here
    // before the files are counted.
    ASSERT_TRUE(driver->RunUntil([this] { return !rendering->isExporting() && portrait->isReadyToClick && landscape->isReadyToClick; }, 6000));
    EXPECT_EQ(PdfsIn(Downloads()).size(), 1u);
    // File names carry the time to the second, so an export this soon after the first has to find
    // a free name.
    ASSERT_TRUE(Export());
    const auto files = PdfsIn(Downloads());
    ASSERT_EQ(files.size(), 2u);
    EXPECT_NE(files[0], files[1]);
}

TEST(FolderDownloadsTest, AMoveNeverWritesOverAFileAlreadyThere)
{
    const fs::path root = fs::temp_directory_path() / ("quilbo-downloads-" + std::to_string(::getpid()));
    fs::create_directories(root / "data");
    Platform::FolderDownloads downloads(root / "Downloads", "", Platform::Presence::Headless);
    std::vector<std::string> names;
    for (const char* content : { "first", "second", "third" }) {
        std::ofstream(root / "data" / "quilbo_2026-27-12_20-00-00.pdf") << content;
        auto moved = downloads.Move(root / "data" / "quilbo_2026-27-12_20-00-00.pdf");
        ASSERT_TRUE(moved);
        names.push_back(moved->filename().string());
        EXPECT_EQ(ReadFile(*moved), content);
    }
    EXPECT_EQ(names, (std::vector<std::string> { "quilbo_2026-27-12_20-00-00.pdf", "quilbo_2026-27-12_20-00-00 (1).pdf", "quilbo_2026-27-12_20-00-00 (2).pdf" }));
    EXPECT_FALSE(fs::exists(root / "data" / "quilbo_2026-27-12_20-00-00.pdf"));
    // A file where the folder should be: nothing moved, the file stays.
    std::ofstream(root / "blocked") << "x";
    std::ofstream(root / "data" / "kept.pdf") << "kept";
    // A folder cannot be made at a path that is a regular file, so Move has no place to put the
    // PDF and must leave the source untouched.
    Platform::FolderDownloads blocked(root / "blocked", "", Platform::Presence::Headless);
    EXPECT_FALSE(blocked.Move(root / "data" / "kept.pdf"));
    EXPECT_EQ(ReadFile(root / "data" / "kept.pdf"), "kept");
    fs::remove_all(root);
}

TEST_F(ExportTest, AnUnwritableDownloadsFolderEndsWithTheFailureMessageAndTheLoaderGone)
{
    fs::remove_all(Downloads());
    std::ofstream(Downloads()) << "not a folder";
    ShowNewText("Un texte court.");
    driver->Step(2);
    // True here says only that the page is ready again, not that the export succeeded; the outcome
    // is in the message.
    ASSERT_TRUE(Export());
    EXPECT_EQ(MessageShown(), Ui("The PDF could not be put in your Downloads: it stays in the app's folder."));
    EXPECT_FALSE(portrait->popupDownloadAndroidOpenFiles->activeSelf());
    EXPECT_EQ(PdfsIn(DataFolder()).size(), 1u) << "the file stays in the app's folder";
    EXPECT_FALSE(Loader()->waitingForPdfGen);
    driver->RunFor(3);
    EXPECT_FALSE(On("Screen_Capture_Loading"));
    EXPECT_TRUE(portrait->isReadyToClick);
}

TEST_F(ExportTest, APdfThatCannotBeWrittenEndsTheLoaderAndSaysSo)
{
    // Nothing can be written below a plain file. It is removed at the end, as the path would
    // otherwise stay blocked for a later test.
    const fs::path data = DataFolderMadeAFile();
    ShowNewText("Un texte court.");
    driver->Step(2);
    ASSERT_TRUE(Export());
    EXPECT_EQ(MessageShown(), Ui("The PDF could not be made."));
    EXPECT_TRUE(PdfsIn(Downloads()).empty());
    driver->RunFor(3);
    EXPECT_FALSE(On("Screen_Capture_Loading"));
    fs::remove(data);
}

TEST_F(ExportTest, AShareWhosePdfCannotBeWrittenHandsNothingOverAndEndsTheLoader)
{
    const fs::path data = DataFolderMadeAFile();
    ShowNewText("Un texte court.");
    driver->Step(2);
    ASSERT_TRUE(Export(portrait, ScreenResultatManager::ExportPurpose::Share));
    EXPECT_TRUE(shareSheet->shared.empty());
    EXPECT_EQ(MessageShown(), Ui("The PDF could not be shared."));
    auto* share = ScreenShareManager::instance.get();
    EXPECT_FALSE(share && share->isInShareDialog);
    driver->RunFor(3);
    EXPECT_FALSE(On("Screen_Capture_Loading"));
    fs::remove(data);
}

TEST_F(ExportTest, ExportFromTheLandscapePageStaysThereAndShowsItsMessageThere)
{
    ShowNewText(FrenchText(1));
    driver->Step(2);
    portrait->SwitchFromAngle();
    driver->Step(2);
    ASSERT_TRUE(On("Screen_Resultat_Landscape"));
    // The landscape page is passed so that its own button is pressed and its own guard awaited;
    // the default would be the portrait page.
    ASSERT_TRUE(Export(landscape));
    EXPECT_EQ(MessageShown(landscape), Ui("You can find it in your <b>Downloads</b>."));
    driver->RunFor(3);
    EXPECT_TRUE(On("Screen_Resultat_Landscape"));
    EXPECT_FALSE(On("Screen_Resultat"));
    EXPECT_FALSE(On("Screen_Capture_Loading"));
    // The router names the page the reader is on, not the loader that covered it.
    EXPECT_EQ(PageRouter::instance->activePageName, "Screen_Resultat_Landscape");
    EXPECT_EQ(PageRouter::instance->fromPageName, "Screen_Resultat");
    EXPECT_EQ(PdfsIn(Downloads()).size(), 1u);
}

TEST_F(ExportTest, ShareHandsOverTheFileWithTheMessageAndDeletesItWhenTheAppComesBack)
{
    ShowNewText("abc");
    driver->Step(2);
    ASSERT_TRUE(Export(portrait, ScreenResultatManager::ExportPurpose::Share));
    ASSERT_EQ(shareSheet->shared.size(), 1u);
    const auto& shared = shareSheet->shared[0];
    EXPECT_EQ(shared.fileContent.rfind("%PDF", 0), 0u);
    EXPECT_EQ(shared.request.text, Ui("Recognized text:") + "\nabc\n\n-------\n");
    EXPECT_EQ(shared.request.subject, Ui("Quilbo | Text sharing"));
    EXPECT_TRUE(PdfsIn(Downloads()).empty());
    EXPECT_EQ(MessageShown(), "");
    auto* share = ScreenShareManager::instance.get();
    ASSERT_TRUE(share);
    EXPECT_TRUE(share->isInShareDialog);
    EXPECT_TRUE(fs::exists(share->sharedPdfPath));
    // The share sheet takes the focus; coming back to the app deletes the file.
    driver->runtime().SetApplicationFocus(false);
    driver->Step();
    EXPECT_TRUE(fs::exists(share->sharedPdfPath));
    driver->runtime().SetApplicationFocus(true);
    driver->Step();
    EXPECT_FALSE(fs::exists(share->sharedPdfPath));
    EXPECT_FALSE(share->isInShareDialog);
}

TEST_F(ExportTest, TheShareMessageOfAnImportedPdfPageNamesTheFileAndThePage)
{
    auto* holder = Engine::GameObject::Create("Share");
    holder->AddComponent<ScreenShareManager>();
    EXPECT_EQ(ScreenShareManager::PdfShareMessage("abc"), Ui("Recognized text:") + "\nabc\n\n-------\n");
    // Until now there was no PDF service and no PDF being read, so the message had no heading. The
    // heading takes the file name without its folders, and the page number as it stands:
    // report.pdf, 3.
    auto* pdf = holder->AddComponent<Corvane::Scripts::Tools::Service::PdfService>();
    pdf->pdfPath = "/home/reader/report.pdf";
    pdf->requestedPdfPage = 3;
    ocr->isReadingPDF = true;
    EXPECT_EQ(ScreenShareManager::PdfShareMessage("abc"), "[report.pdf, " + Ui("page") + " 3]\n\n-------" + Ui("Recognized text:") + "\nabc\n\n-------\n");
    ocr->isReadingPDF = false;
}

// A root of two coloured bands: 30 rows of red at the bottom of the first strip's 100, the rest blue.
class StripJoinTest : public ExportFixture {
protected:
    // Builds a root 200 wide and 200 high with a red band stretched across it. The band hangs from
    // the top edge, 70 down and 60 high, so it covers rows 70 to 129 and stays there when a test
    // makes the root taller.
    Engine::GameObject* Bands()
    {
        auto* root = Engine::UI::RectTransform::Create("Bands");
        root->SetPivot({ 0.5f, 1 });
        root->SetSizeDelta({ 200, 200 });
        auto* red = Engine::UI::RectTransform::Create("Red", root);
        red->SetAnchors({ 0, 1 }, { 1, 1 });
        red->SetPivot({ 0.5f, 1 });
        red->SetAnchoredPosition({ 0, -70 });
        red->SetSizeDelta({ 0, 60 });
        red->gameObject()->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color::FromBytes(255, 0, 0));
        return root->gameObject();
    }
    // Returns also after a failure or after 300 frames without an end, so callers must check
    // pdfGenerated before they read the file.
    PdfCreator* Write(std::vector<ExportStrip> strips, Engine::GameObject* root, const fs::path& path)
    {
        auto* creator = Engine::GameObject::Create("PdfCreator")->AddComponent<PdfCreator>();
        creator->ExportPdf(std::move(strips), path.string(), root, Engine::Color::white());
        driver->RunUntil([creator] { return creator->pdfGenerated || creator->failed; }, 300);
        return creator;
    }
};

TEST_F(StripJoinTest, ALineCutByAStripEdgeGoesWholeToTheNextAndAStripOfTextOnlyStaysWhole)
{
    auto* root = Bands();
    const fs::path path = DataFolder() / "bands.pdf";
    fs::create_directories(DataFolder());
    // Strip 0 (rows 0-99) ends inside the red band (rows 70-129): its last 30 rows go to strip 1.
    auto* creator = Write({ { 0, 0, 100, 30 }, { 1, 100, 100, 0 } }, root, path);
    ASSERT_TRUE(creator->pdfGenerated);
    PdfPages pdf = ReadPdf(path);
    ASSERT_EQ(pdf.pages.size(), 1u);
    // Strip 0 drawn 70 rows high, strip 1 below it from row 70: red from 36 + 70 to 36 + 70 + 60.
    EXPECT_EQ(pdf.pages[0].At(100, 36 + 69), (Engine::Color32 { 255, 255, 255, 255 }));
    // The samples keep one to three rows off the band's edges at 106 and 166, where blending could
    // tint a pixel.
    EXPECT_EQ(pdf.pages[0].At(100, 36 + 72), (Engine::Color32 { 255, 0, 0, 255 }));
    EXPECT_EQ(pdf.pages[0].At(100, 36 + 127), (Engine::Color32 { 255, 0, 0, 255 }));
    EXPECT_EQ(pdf.pages[0].At(100, 36 + 132), (Engine::Color32 { 255, 255, 255, 255 }));

    // Every row of a full strip is text: nothing to cut above, it stays whole (a page of its own) and carries
    // nothing; carried whole, the next page's band would be two strips high and shrunk to fit.
    Engine::UI::RectTransform::Of(root)->SetSizeDelta({ 200, 1540 });
    auto* whole = Write({ { 0, 0, 770, 770 }, { 1, 770, 770, 0 } }, root, path);
    ASSERT_TRUE(whole->pdfGenerated);
    // ReadPdf draws one page unless told otherwise, and At on a page that was not drawn would
    // index an empty vector.
    pdf = ReadPdf(path, 2);
    ASSERT_EQ(pdf.pages.size(), 2u);
    EXPECT_EQ(pdf.pages[0].At(100, 36 + 72), (Engine::Color32 { 255, 0, 0, 255 }));
    // Row 72 of the second page is row 770 + 72 = 842 of the root, far below the red band.
    EXPECT_EQ(pdf.pages[1].At(100, 36 + 72), (Engine::Color32 { 255, 255, 255, 255 }));
}

TEST(PdfWriterTest, AFileThatCannotBeMadeFailsAndLeavesNothing)
{
    Engine::UI::PdfWriter writer;
    EXPECT_FALSE(writer.Open("/nonexistent-folder/out.pdf"));
    EXPECT_NE(writer.error().find("/nonexistent-folder/out.pdf"), std::string::npos) << writer.error();
    EXPECT_FALSE(writer.Close());
    EXPECT_FALSE(fs::exists("/nonexistent-folder/out.pdf"));
}

TEST(DesktopShareSheetTest, OutsideTextStaysOneArgumentAndTheSpoolKeepsTheFile)
{
    const fs::path root = fs::temp_directory_path() / ("quilbo-share-" + std::to_string(::getpid()));
    fs::create_directories(root);
    // Quotes, a line break and shell characters on purpose: each value has to arrive as one
    // element of the argument list, unquoted and unchanged.
    Platform::ShareRequest request { root / "quilbo.pdf", "report; rm -rf ~ | Text sharing", "a $(touch x) `b` \"c\"\nd", {} };
    const auto args = Platform::DesktopShareSheet::Arguments("/usr/bin/xdg-email", request);
    EXPECT_EQ(args, (std::vector<std::string> { "/usr/bin/xdg-email", "--subject", request.subject, "--body", request.text, "--attach", request.file.string() }));
    EXPECT_EQ(Platform::DesktopShareSheet::Arguments("/usr/bin/xdg-open", request), (std::vector<std::string> { "/usr/bin/xdg-open", request.file.string() }));

    std::ofstream(request.file) << "%PDF-1.5";
    {
        std::ofstream(root / "spool" / "old.pdf");
        Platform::DesktopShareSheet sheet(root / "spool", "", Platform::Presence::Headless);
        EXPECT_FALSE(fs::exists(root / "spool" / "old.pdf")) << "emptied at start";
        LogCapture log;
        EXPECT_TRUE(sheet.Share(request));
        // The source goes away after the share, so the content read below can only come from what
        // the sheet kept in its spool.
        fs::remove(request.file);
        EXPECT_EQ(ReadFile(root / "spool" / "quilbo.pdf"), "%PDF-1.5");
        EXPECT_TRUE(log.Contains((root / "spool" / "quilbo.pdf").string())) << log.Joined();
    }
    fs::remove_all(root);
}

}
}
