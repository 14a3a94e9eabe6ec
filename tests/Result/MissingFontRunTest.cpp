// The download of a script's font end to end, the whole app run headless from a script with a fresh data folder:
// a pasted Arabic text reaches the result page, the missing-font popup offers the font, the download comes from the
// local content host serving the built bundles, and the text is then drawn with the downloaded file; started again
// on the same data, the app shows the text in that font with no popup and no download.

#include "Engine/Text/RichText.h"
#include "Engine/Text/TextElement.h"
#include "Engine/Text/TextLayout.h"
#include "Platform/Folders/IFolders.h"
#include "Platform/Services/PlatformServices.h"
#include "Scripts/Screens/ResultPageInUse.h"
#include "Scripts/Screens/ScreenResultatManager.h"
#include "Scripts/Tools/Service/FontDownloader.h"
#include "Scripts/Tools/Stores/ScreenVars.h"
#include "Support/AppRunFixture.h"
#include "Support/LogCapture.h"
#include "Support/PagePhoto.h"
#include "Support/Screenshot.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using Corvane::Scripts::Screens::ResultPageInUse;
using Corvane::Scripts::Tools::Service::FontDownloader;

const char* const kArabicText = "نص حكيم له سر قاطع وذو شأن عظيم مكتوب على ثوب أخضر ومغلف بجلد أزرق";
constexpr const char* kArabicFont = "NotoSans\\NotoSansArabic-Regular";

struct MissingFontRunTest : Tests::AppRunFixture {
    MissingFontRunTest() { contentFolder = fs::path(QUILBO_BINARY_DIR) / "font-bundles"; }
    std::string PageJpeg() override { return Tests::PhotographedPage("Le chat dort.", 600, 400, 30); }

    static std::string ScreenshotPath(const std::string& name)
    {
        return Tests::ScreenshotPath("missing-font-run-" + name);
    }

    // The font file the result page's text is drawn with, and the bundle on this run's device.
    static fs::path DrawnWith() { return ResultPageInUse::Get()->detectedTextUI->textLayout().FontFileAt(0); }
    static fs::path Bundle() { return FontDownloader().DeviceFolder() / "notosansarabic"; }

    std::string PasteArabic() const { return PasteScript(kArabicText); }
};

}

TEST_F(MissingFontRunTest, APastedArabicTextGetsItsFontThroughTheAppsOwnDownloadAndKeepsItAfterARestart)
{
    Tests::LogCapture log;
    Platform::TemporaryFolders kept { "quilbo-font-run" };
    const int status = RunApp({
        { PasteArabic() + "wait-until-active 5 Popup_Missing_Font\n"
                          "frames 2\n"
                          "screenshot " + ScreenshotPath("offer") + "\n",
            [&] {
                EXPECT_EQ(ResultPageInUse::Get()->screenVars->detectedText, kArabicText);
                EXPECT_FALSE(fs::exists(Bundle()));
                EXPECT_NE(DrawnWith(), Bundle());
            } },
        { "tap Popup_Missing_Font/Panel/DownloadButton\n"
          "wait-until-active 30 Popup_Missing_Font/Panel/DoneButton\n"
          "screenshot " + ScreenshotPath("done") + "\n"
          "tap Popup_Missing_Font/Panel/DoneButton\n"
          "frames 5\n"
          "expect-inactive Popup_Missing_Font\n"
          "screenshot " + ScreenshotPath("text") + "\n",
            [&] {
                auto* page = ResultPageInUse::Get();
                EXPECT_EQ(page->detectedTextUI->font(), kArabicFont);
                EXPECT_EQ(DrawnWith(), Bundle());
                fs::copy(Platform::PlatformServices::Folders().DataFolder(), kept.Root(), fs::copy_options::recursive);
            } },
    });
    EXPECT_EQ(status, 0);

    // Started again on the same data: no popup, no download, the text in the downloaded font.
    seedData = kept.Root();
    const int again = RunApp({
        { PasteArabic() + "frames 5\n"
                          "expect-inactive Popup_Missing_Font\n",
            [&] {
                EXPECT_EQ(ResultPageInUse::Get()->detectedTextUI->font(), kArabicFont);
                EXPECT_EQ(DrawnWith(), Bundle());
            } },
    });
    EXPECT_EQ(again, 0);
    EXPECT_FALSE(log.Contains("Font file"));
}
