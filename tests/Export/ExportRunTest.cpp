// The export from the whole app run headless from a script against the local services: a pasted French paragraph
// reaches the result page and is exported from it in portrait, then in landscape. Each PDF's first page is kept as
// a picture under build-test/screenshots (export-run-portrait.png, export-run-landscape.png) to be looked at.

#include "Capture/AppRunFixture.h"
#include "Export/ExportFixture.h"

#include "Platform/Folders/IFolders.h"
#include "Scripts/Screens/ResultPageInUse.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cctype>

namespace {

namespace fs = std::filesystem;
using Corvane::Scripts::Screens::ResultPageInUse;

const char* const kFrenchParagraph = "Le matin, la petite ville se réveille doucement sous un ciel clair. Les boulangers ouvrent leurs portes "
                                     "et l'odeur du pain chaud se répand dans les rues encore calmes.";

struct ExportRunTest : Tests::AppRunFixture {
    // The paste road photographs nothing.
    std::string PageJpeg() override { return Tests::PhotographedPage("", 800, 600, 30); }
    static std::vector<fs::path> Downloaded() { return Tests::PdfsIn(Platform::PlatformServices::Folders().DownloadsFolder()); }

    // The newest PDF's first page as a picture; whether it holds the paragraph's words.
    static void KeepFirstPage(const fs::path& pdf, const std::string& name)
    {
        const Tests::PdfPages pages = Tests::ReadPdf(pdf);
        ASSERT_TRUE(pages.error.empty()) << pages.error;
        ASSERT_FALSE(pages.pages.empty());
        const auto& page = pages.pages[0];
        // The reader's letter spacing reads back letter by letter: compare without the spaces.
        std::string letters;
        for (char c : page.text)
            if (!std::isspace(static_cast<unsigned char>(c)))
                letters += c;
        EXPECT_NE(letters.find("boulangers"), std::string::npos) << page.text;
        Engine::Texture2D picture(page.width, page.height);
        for (int y = 0; y < page.height; ++y)
            for (int x = 0; x < page.width; ++x)
                picture.SetPixel32(x, page.height - 1 - y, page.At(x, y));
        fs::create_directories(fs::path(QUILBO_BINARY_DIR) / "screenshots");
        EXPECT_TRUE(picture.EncodeToPNG((fs::path(QUILBO_BINARY_DIR) / "screenshots" / name).string()));
    }
};

}

TEST_F(ExportRunTest, APastedTextIsExportedFromTheResultPageInPortraitAndInLandscape)
{
    Tests::LogCapture log;
    const int status = RunApp({
        { std::string("wait 1.5\n"
                      "clipboard ")
                + kFrenchParagraph + "\n"
                "frames 2\n"
                "tap Screen_Capture/BottomMenu/PasteButton\n"
                "wait-until-active 5 Screen_CaptureProcessing\n"
                "wait-until-active 30 Screen_Resultat\n"
                "frames 3\n"
                "tap Screen_Resultat/BottomMenu/ExportButton\n"
                "wait-until-active 2 Screen_Capture_Loading\n"
                "wait 10\n"
                "expect-inactive Screen_Capture_Loading\n"
                "expect-active Screen_Resultat/PopupDownloadComplete\n",
            [&] {
                const auto files = Downloaded();
                ASSERT_EQ(files.size(), 1u);
                KeepFirstPage(files.back(), "export-run-portrait.png");
            } },
        // Turning the window turns the page, which closes the message.
        { "orientation landscape-right\n"
          "frames 3\n"
          "expect-active Screen_Resultat_Landscape\n"
          "tap Screen_Resultat_Landscape/BottomMenu/ExportButton\n"
          "wait-until-active 2 Screen_Capture_Loading\n"
          "wait 10\n"
          "expect-inactive Screen_Capture_Loading\n"
          "expect-active Screen_Resultat_Landscape\n"
          "expect-inactive Screen_Resultat\n"
          "expect-active Screen_Resultat_Landscape/PopupDownloadComplete\n",
            [&] {
                EXPECT_TRUE(ResultPageInUse::Get()->IsLandscapePage());
                const auto files = Downloaded();
                ASSERT_EQ(files.size(), 2u);
                KeepFirstPage(files.back(), "export-run-landscape.png");
            } },
    });
    EXPECT_EQ(status, 0);
}
