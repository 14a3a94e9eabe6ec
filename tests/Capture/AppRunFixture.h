#pragma once
// The whole app run headless from scripts, as main() runs it, against the local services started here: the
// configuration read as the desktop reads it, the picture camera showing `page`, a reader who has been here before.
//
//     RunApp({ { "tap Screen_Capture/BottomMenu/PhotoButton\n...", [&] { /* the app's state, mid-run */ } } });

#include "App/PlatformSetup.h"
#include "App/ScriptDriver.h"
#include "Engine/Core/StaticStores.h"
#include "Engine/UI/CanvasUpdateRegistry.h"
#include "Engine/UI/UISystem.h"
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
#include "Engine/Render/Texture2D.h"
#include "Scene/AppLayout.h"
#include "Scripts/Managers/OCRManager.h"
#include "Scripts/Tools/CloudService/CloudServiceContentStore.h"
#include "Scripts/Tools/Network/NetworkReachabilityManager.h"
#include "ServiceServer.h"
#include "Support/FrameDriver.h"
#include "Support/TestDoubles.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <cmath>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Tests {

namespace fs = std::filesystem;
using Corvane::Scripts::Tools::CloudService::CloudServiceContentStore;

// A page as a phone photographs it: text on white paper, turned a little, on a grey table; as JPEG.
inline std::string PhotographedPage(const char* text, int width, int height, double fontSize)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.45, 0.46, 0.48);
    cairo_paint(cr);
    cairo_translate(cr, width / 2.0, height / 2.0);
    cairo_rotate(cr, 1.5 * M_PI / 180);
    cairo_set_source_rgb(cr, 0.97, 0.96, 0.93);
    cairo_rectangle(cr, -width / 2.0 + 50, -height / 2.0 + 50, width - 100, height - 100);
    cairo_fill(cr);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Serif");
    pango_font_description_set_absolute_size(font, fontSize * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, text, -1);
    cairo_set_source_rgb(cr, 0.08, 0.08, 0.1);
    cairo_move_to(cr, -width / 2.0 + 90, -height / 2.0 + 230);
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

class AppRunFixture : public testing::Test {
protected:
    // The picture the camera shows, as a JPEG file's bytes.
    virtual std::string PageJpeg() = 0;

    // Stops the services, or starts them again on the port they had.
    void StopServices() { services.reset(); }
    void RestartServices()
    {
        services = std::make_unique<QuilboServices::ServiceServer>(options);
        std::string error;
        ASSERT_TRUE(services->Start(error)) << error;
    }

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
        options.port = services->Port();
        base = "http://127.0.0.1:" + std::to_string(services->Port());
        page = folders.Root() / "page.jpg";
        std::ofstream(page, std::ios::binary) << PageJpeg();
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
    int RunApp(const std::string& script) { return RunApp({ { script, nullptr } }); }

    // One script after another on the same app, each followed by its check (while the app still runs); the first
    // failing script ends the run. Preferences given here are the reader's before the start.
    struct Segment {
        std::string script;
        std::function<void()> check;
    };
    int RunApp(const std::vector<Segment>& segments, const std::map<std::string, std::string>& extraPreferences = {})
    {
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
        for (const auto& [key, value] : extraPreferences)
            preferences->SetString(key, value);
        Platform::PlatformServices::SetPreferences(std::move(preferences));
        Platform::PlatformServices::SetSecureStore(std::make_unique<Platform::MemorySecureStore>());
        Platform::PlatformServices::SetHttp(std::make_shared<Platform::CurlHttp>());
        Platform::PlatformServices::SetClipboard(std::make_unique<Platform::MemoryClipboard>());
        Platform::PlatformServices::SetReachability(std::make_unique<Platform::FlagReachability>());
        Platform::PlatformServices::SetCamera(Platform::DesktopCameras::Create(configuration->GetString("cameraImagePath")));
        Platform::PlatformServices::SetGallery(std::make_unique<Platform::MemoryGallery>());
        Platform::PlatformServices::SetConfig(std::move(configuration));
        Corvane::Scripts::Tools::Network::NetworkReachabilityManager::SetReachabilityQuery([this] { return online; });

        Tests::FrameDriver frames;
        Platform::HeadlessWindow window(540, 960);
        const Engine::FrameHook polling = App::HookPlatformIntoFrames(frames.runtime());
        Engine::UI::UISystem ui(frames.runtime(), window);
        Scene::BuildAppLayout(Platform::PlatformServices::Config(), {});
        int status = 0;
        for (const Segment& segment : segments) {
            std::string error;
            auto steps = App::ScriptDriver::Parse(segment.script, error);
            EXPECT_TRUE(steps) << error;
            if (!steps)
                return 2;
            App::ScriptDriver driver(std::move(*steps), ui);
            status = driver.RunHeadless(frames.runtime(), frames.clock());
            EXPECT_EQ(driver.failure(), "");
            if (status != 0)
                break;
            if (segment.check)
                segment.check();
        }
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
    std::string base;
    // What the reachability query answers.
    bool online = true;
    std::string text;
    double confidence = 0;
    std::vector<std::string> languages;
    // The image the recognition run was given to send.
    std::shared_ptr<Engine::Texture2D> sentImage;
};

}
