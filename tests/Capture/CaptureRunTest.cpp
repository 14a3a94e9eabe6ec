// Scripted headless runs of the whole app against the local services started here: a photo of a printed page
// taken with the picture camera, and a pasted text, each reaching the result page with its text stored.

#include "Scripts/Tools/CloudService/CloudServiceContentStore.h"
#include "Support/CairoJpeg.h"
#include "Support/LogCapture.h"
#include "Support/ScriptedAppRun.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using Corvane::Scripts::Tools::CloudService::CloudServiceContentStore;

const char* const kParagraph = "Le matin, la petite ville se réveille doucement.\n"
                               "Les boulangers ouvrent leurs portes et l'odeur\n"
                               "du pain chaud se répand dans les rues calmes.";

// A page as a phone photographs it: a French paragraph on white paper, turned a little, on a grey table.
std::string PhotographedPage()
{
    const int width = 900, height = 700;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.45, 0.46, 0.48);
    cairo_paint(cr);
    cairo_translate(cr, width / 2.0, height / 2.0);
    cairo_rotate(cr, 1.5 * M_PI / 180);
    cairo_set_source_rgb(cr, 0.97, 0.96, 0.93);
    cairo_rectangle(cr, -400, -300, 800, 600);
    cairo_fill(cr);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Serif");
    pango_font_description_set_absolute_size(font, 30 * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, kParagraph, -1);
    cairo_set_source_rgb(cr, 0.08, 0.08, 0.1);
    cairo_move_to(cr, -360, -120);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    cairo_surface_flush(surface);

    cairo_destroy(cr);
    std::string jpeg = Tests::CairoJpeg(surface, 85);
    cairo_surface_destroy(surface);
    return jpeg;
}

class CaptureRunTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.started()) << app.error();
        page = app.Root() / "page.jpg";
        std::ofstream(page, std::ios::binary) << PhotographedPage();
    }

    // Returns the script's exit code; the recognition store's values are kept.
    int RunApp(const std::string& script)
    {
        return app.Run(script, { page, {} }, [this] {
            text = CloudServiceContentStore::humanContent;
            confidence = CloudServiceContentStore::globalConfidence;
            languages = CloudServiceContentStore::languages;
        });
    }

    Tests::ScriptedAppRun app;
    fs::path page;
    std::string text;
    double confidence = 0;
    std::vector<std::string> languages;
};

}

TEST_F(CaptureRunTest, APhotoOfAPrintedPageIsReadAndReachesTheResultPage)
{
    Tests::LogCapture log;
    const int status = RunApp("wait 1\n"
                              "expect-active Screen_Capture/CameraView\n"
                              "tap Screen_Capture/BottomMenu/PhotoButton\n"
                              "expect-active Screen_Edit_Image\n"
                              "wait-until-active 5 Screen_CaptureProcessing\n"
                              "wait-until-active 90 Screen_Resultat\n"
                              "expect-inactive Screen_Edit_Image\n");
    EXPECT_EQ(status, 0);
    EXPECT_NE(text.find("boulangers"), std::string::npos) << text;
    EXPECT_NE(text.find("ville"), std::string::npos) << text;
    EXPECT_GT(confidence, 0.5);
    ASSERT_FALSE(languages.empty());
    EXPECT_EQ(languages.front(), "fr");
}

TEST_F(CaptureRunTest, APastedTextIsIdentifiedAndReachesTheResultPage)
{
    Tests::LogCapture log;
    const int status = RunApp("wait 1.5\n"
                              "clipboard Les enfants courent vers l'école en riant pendant que le soleil se lève.\n"
                              "frames 2\n"
                              "tap Screen_Capture/BottomMenu/PasteButton\n"
                              "wait-until-active 5 Screen_CaptureProcessing\n"
                              "wait-until-active 30 Screen_Resultat\n");
    EXPECT_EQ(status, 0);
    EXPECT_NE(text.find("enfants courent"), std::string::npos) << text;
    EXPECT_DOUBLE_EQ(confidence, 1);
}
