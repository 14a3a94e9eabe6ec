// Scripted headless runs of the whole app against the local services started here: a photo of a printed page
// taken with the picture camera, and a pasted text, each reaching the result page with its text stored.

#include "App/PlatformSetup.h"
#include "App/ScriptDriver.h"
#include "Engine/Core/StaticStores.h"
#include "Engine/UI/CanvasUpdateRegistry.h"
#include "Engine/UI/UISystem.h"
#include "Engine/Render/Texture2D.h"
#include "Platform/Camera/DesktopCameras.h"
#include "Platform/Clipboard/MemoryClipboard.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Folders/TemporaryFolders.h"
#include "Platform/Gallery/MemoryGallery.h"
#include "Platform/Http/CurlHttp.h"
#include "Platform/Jpeg/JpegEncoder.h"
#include "Platform/Preferences/MemoryPreferences.h"
#include "Platform/Reachability/FlagReachability.h"
#include "Platform/SecureStore/MemorySecureStore.h"
#include "Platform/Services/PlatformServices.h"
#include "Platform/Window/HeadlessWindow.h"
#include "Scene/AppLayout.h"
#include "Scripts/Managers/OCRManager.h"
#include "Scripts/Tools/CloudService/CloudServiceContentStore.h"
#include "Scripts/Tools/Network/NetworkReachabilityManager.h"
#include "ServiceServer.h"
#include "Support/FrameDriver.h"
#include "Support/LogCapture.h"
#include "Support/TestDoubles.h"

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

    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
            uint8_t* out = &rgba[(size_t(y) * width + x) * 4];
            out[0] = (pixel >> 16) & 0xFF;
            out[1] = (pixel >> 8) & 0xFF;
            out[2] = pixel & 0xFF;
            out[3] = 255;
        }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return Platform::JpegEncoder::EncodeRgba(rgba, width, height, Platform::RowOrder::TopDown, 85).value_or("");
}

class CaptureRunTest : public testing::Test {
protected:
    void SetUp() override
    {
        Engine::StaticStores::ResetAll();
        options.dataFolder = (folders.Root() / "services").string();
        options.contentFolder = (folders.Root() / "content").string();
        options.FillDefaults();
        options.timeLimit = std::chrono::minutes(10);
        services = std::make_unique<QuilboServices::ServiceServer>(options);
        std::string error;
        ASSERT_TRUE(services->Start(error)) << error;
        page = folders.Root() / "page.jpg";
        std::ofstream(page, std::ios::binary) << PhotographedPage();
    }

    void TearDown() override
    {
        Platform::PlatformServices::Reset();
        Platform::PlatformServices::SetFallbacks(Tests::TestDoubles::Fallbacks());
        Corvane::Scripts::Tools::Network::NetworkReachabilityManager::SetReachabilityQuery(nullptr);
        services.reset();
        Engine::StaticStores::ResetAll();
        Engine::UI::CanvasUpdateRegistry::Reset();
    }

    // The app as main() runs it, on this process's services, with the configuration read as the desktop reads it
    // (the packaged file, then QUILBO_ variables); returns the script's exit code.
    int RunApp(const std::string& script)
    {
        const std::string base = "http://127.0.0.1:" + std::to_string(services->Port());
        auto configuration = std::make_unique<Platform::Configuration>(Platform::Configuration::Load(
            fs::path(QUILBO_SOURCE_DIR) / "Resources" / "config.json", App::Identity(),
            Platform::Environment::FromTable({ { "QUILBO_CAMERA_IMAGE_PATH", page.string() },
                { "QUILBO_EXTRACTION_SERVICE_URL", base }, { "QUILBO_SETTINGS_SERVICE_URL", base + "/mobile-app" },
                { "QUILBO_SETTINGS_SERVICE_STAGING_URL", base + "/mobile-app" }, { "QUILBO_CONTENT_HOST_URL", base } })));
        Platform::PlatformServices::Reset();
        auto owned = std::make_unique<Platform::TemporaryFolders>("quilbo-run");
        owned->SetResourcesFolder(fs::path(QUILBO_SOURCE_DIR) / "Resources");
        Platform::PlatformServices::SetFolders(std::move(owned));
        // A reader who has been here before: no first-run page over the capture page.
        auto preferences = std::make_unique<Platform::MemoryPreferences>();
        preferences->SetString("isFirstTimeOnApp", "False");
        preferences->SetString("hasAcceptedCGU", "True");
        Platform::PlatformServices::SetPreferences(std::move(preferences));
        Platform::PlatformServices::SetSecureStore(std::make_unique<Platform::MemorySecureStore>());
        Platform::PlatformServices::SetHttp(std::make_shared<Platform::CurlHttp>());
        Platform::PlatformServices::SetClipboard(std::make_unique<Platform::MemoryClipboard>());
        Platform::PlatformServices::SetReachability(std::make_unique<Platform::FlagReachability>());
        Platform::PlatformServices::SetCamera(Platform::DesktopCameras::Create(configuration->GetString("cameraImagePath")));
        Platform::PlatformServices::SetGallery(std::make_unique<Platform::MemoryGallery>());
        Platform::PlatformServices::SetConfig(std::move(configuration));
        Corvane::Scripts::Tools::Network::NetworkReachabilityManager::SetReachabilityQuery([] { return true; });

        std::string error;
        auto steps = App::ScriptDriver::Parse(script, error);
        EXPECT_TRUE(steps) << error;
        if (!steps)
            return 2;
        Tests::FrameDriver frames;
        Platform::HeadlessWindow window(540, 960);
        const Engine::FrameHook polling = App::HookPlatformIntoFrames(frames.runtime());
        Engine::UI::UISystem ui(frames.runtime(), window);
        Scene::BuildAppLayout(Platform::PlatformServices::Config(), {});
        App::ScriptDriver driver(std::move(*steps), ui);
        const int status = driver.RunHeadless(frames.runtime(), frames.clock());
        EXPECT_EQ(driver.failure(), "");
        text = CloudServiceContentStore::humanContent;
        confidence = CloudServiceContentStore::globalConfidence;
        languages = CloudServiceContentStore::languages;
        if (auto* ocr = Corvane::Scripts::Managers::OCRManager::instance.get())
            sentImage = ocr->_loadedTexture;
        return status;
    }

    Platform::TemporaryFolders folders { "quilbo-capture-run" };
    QuilboServices::ServiceOptions options;
    std::unique_ptr<QuilboServices::ServiceServer> services;
    fs::path page;
    std::string text;
    double confidence = 0;
    std::vector<std::string> languages;
    // The image the recognition run was given to send.
    std::shared_ptr<Engine::Texture2D> sentImage;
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

TEST_F(CaptureRunTest, AnEditedPhotoIsTurnedCroppedAndMaskedWithTheStrokeUndoneBeforeItIsRecognised)
{
    // Window pixels of the 540 x 960 window (half the layout): the preview and the image area centred at (270, 438),
    // the rotation slider's track from 63 to 477 at y 828, the mode buttons at y 910, the top bar's at y 40.
    Tests::LogCapture log;
    const int status = RunApp("wait 1\n"
                              "tap Screen_Capture/BottomMenu/PhotoButton\n"
                              "frames 2\n"
                              "tap 270 438\n"
                              "expect-active Screen_Edit_Image/Edition/DisplayArea/ImageDisplay/CropFrame\n"
                              "screenshot edit-run-transform.png\n"
                              "# a quarter of the slider from its left end: -90, the image turned a quarter anticlockwise\n"
                              "tap 166 828\n"
                              "# the frame again, its handles on the turned image\n"
                              "tap 105 910\n"
                              "tap 105 910\n"
                              "# the right edge 100 pixels in\n"
                              "drag 516 438 416 438 0.3\n"
                              "tap 435 910\n"
                              "expect-active Screen_Edit_Image/Edition/DisplayArea/ImageDisplay/MaskDisplay\n"
                              "drag 150 438 390 438 0.5\n"
                              "frames 2\n"
                              "screenshot edit-run-mask.png\n"
                              "tap 170 40\n"
                              "tap 461 40\n"
                              "wait-until-active 5 Screen_CaptureProcessing\n"
                              "expect-inactive Screen_Edit_Image\n");
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(sentImage);
    // The 1080 x 1920 photo turned a quarter is 1920 x 1080; the right edge came 200 layout units (390 pixels) in.
    EXPECT_NEAR(sentImage->width(), 1530, 2);
    EXPECT_EQ(sentImage->height(), 1080);
    // The black band above the camera's picture is now at the left; the middle is the photographed page, and the
    // undone stroke left no paint across it.
    EXPECT_EQ(sentImage->GetPixel32(10, 540), Engine::Color32({ 0, 0, 0, 255 }));
    const auto middle = sentImage->GetPixel32(sentImage->width() / 2, 540);
    EXPECT_LT(middle.r, 250);
    EXPECT_GT(middle.r, 60);
}
