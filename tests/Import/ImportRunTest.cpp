// Scripted headless runs of the whole app against the local services started here: a French PDF picked with the
// file button, read from its second page; a photographed page given on the command line; and a corrupt file
// that leaves the capture page usable.

#include "App/PlatformSetup.h"
#include "App/ScriptDriver.h"
#include "Engine/Core/StaticStores.h"
#include "Engine/UI/CanvasUpdateRegistry.h"
#include "Engine/UI/UISystem.h"
#include "Import/ImportFixtures.h"
#include "Platform/Camera/DesktopCameras.h"
#include "Platform/Clipboard/MemoryClipboard.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Folders/TemporaryFolders.h"
#include "Platform/Gallery/MemoryGallery.h"
#include "Platform/Http/CurlHttp.h"
#include "Platform/Jpeg/JpegEncoder.h"
#include "Platform/Pdf/PdfDocument.h"
#include "Platform/Pickers/ScriptedFilePicker.h"
#include "Platform/Preferences/MemoryPreferences.h"
#include "Platform/Reachability/FlagReachability.h"
#include "Platform/SecureStore/MemorySecureStore.h"
#include "Platform/Services/PlatformServices.h"
#include "Platform/Window/HeadlessWindow.h"
#include "Scene/AppLayout.h"
#include "Scripts/Tools/CloudService/CloudServiceContentStore.h"
#include "Scripts/Tools/Network/NetworkReachabilityManager.h"
#include "Scripts/Tools/Stores/TemporaryPdfResults.h"
#include "ServiceServer.h"
#include "Support/FrameDriver.h"
#include "Support/LogCapture.h"
#include "Support/TestDoubles.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

namespace fs = std::filesystem;
using Corvane::Scripts::Tools::CloudService::CloudServiceContentStore;
using Corvane::Scripts::Tools::Stores::TemporaryPdfResults;

const char* const kPageOne = "Le chat dort sur le canapé pendant que la pluie tombe sur le jardin.";
const char* const kPageTwo = "Les élèves préparent une grande fête pour la fin de l'année scolaire.";
const char* const kPageThree = "Mon grand-père raconte des histoires de marins au coin du feu.";

// A printed page as a phone photographs it: the page, turned a little, on a grey table.
std::string PhotoOfPage(const fs::path& pdf)
{
    auto document = Platform::PdfDocument::Open(pdf.string());
    auto page = document.Value().RenderPage(0, Platform::RowOrder::TopDown).Value();
    cairo_surface_t* paper = cairo_image_surface_create(CAIRO_FORMAT_RGB24, page.width, page.height);
    unsigned char* data = cairo_image_surface_get_data(paper);
    const int stride = cairo_image_surface_get_stride(paper);
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) {
            const uint8_t* in = &page.rgba[(size_t(y) * size_t(page.width) + size_t(x)) * 4];
            *reinterpret_cast<uint32_t*>(data + y * stride + x * 4) = uint32_t(in[0]) << 16 | uint32_t(in[1]) << 8 | in[2];
        }
    cairo_surface_mark_dirty(paper);

    const int width = 1100, height = 1500;
    cairo_surface_t* photo = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(photo);
    cairo_set_source_rgb(cr, 0.42, 0.43, 0.45);
    cairo_paint(cr);
    cairo_translate(cr, width / 2.0, height / 2.0);
    cairo_rotate(cr, -1.2 * M_PI / 180);
    const double scale = 0.6;
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, paper, -page.width / 2.0, -page.height / 2.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(photo);

    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    const unsigned char* pixels = cairo_image_surface_get_data(photo);
    const int photoStride = cairo_image_surface_get_stride(photo);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = *reinterpret_cast<const uint32_t*>(pixels + y * photoStride + x * 4);
            uint8_t* out = &rgba[(size_t(y) * width + x) * 4];
            out[0] = (pixel >> 16) & 0xFF;
            out[1] = (pixel >> 8) & 0xFF;
            out[2] = pixel & 0xFF;
            out[3] = 255;
        }
    cairo_surface_destroy(photo);
    cairo_surface_destroy(paper);
    return Platform::JpegEncoder::EncodeRgba(rgba, width, height, Platform::RowOrder::TopDown, 88).value_or("");
}

class ImportRunTest : public testing::Test {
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
        book = folders.Root() / "livre.pdf";
        Tests::Import::WritePdf(book, { Tests::Import::Portrait(kPageOne), Tests::Import::Portrait(kPageTwo), Tests::Import::Portrait(kPageThree) });
        Tests::Import::WritePdf(folders.Root() / "page.pdf", { Tests::Import::Portrait(kPageTwo) });
        photo = folders.Root() / "page.jpg";
        Tests::Import::WriteBytes(photo, PhotoOfPage(folders.Root() / "page.pdf"));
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

    // The app as main() runs a script, on this process's services, with `sharedFiles` on its command line; returns
    // the script's exit code.
    int RunApp(const std::string& script, std::vector<std::string> sharedFiles = {})
    {
        const std::string base = "http://127.0.0.1:" + std::to_string(services->Port());
        auto configuration = std::make_unique<Platform::Configuration>(Platform::Configuration::Load(
            fs::path(QUILBO_SOURCE_DIR) / "Resources" / "config.json", App::Identity(),
            Platform::Environment::FromTable({ { "QUILBO_CAMERA_IMAGE_PATH", photo.string() },
                { "QUILBO_EXTRACTION_SERVICE_URL", base }, { "QUILBO_SETTINGS_SERVICE_URL", base + "/mobile-app" },
                { "QUILBO_SETTINGS_SERVICE_STAGING_URL", base + "/mobile-app" }, { "QUILBO_CONTENT_HOST_URL", base } })));
        Platform::PlatformServices::Reset();
        auto owned = std::make_unique<Platform::TemporaryFolders>("quilbo-import-run");
        owned->SetResourcesFolder(fs::path(QUILBO_SOURCE_DIR) / "Resources");
        Platform::PlatformServices::SetFolders(std::move(owned));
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
        // As main() does for a script: the script answers the file chooser.
        Platform::PlatformServices::SetFilePicker(std::make_unique<Platform::ScriptedFilePicker>());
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
        Scene::BuildAppLayout(Platform::PlatformServices::Config(), { std::move(sharedFiles) });
        App::ScriptDriver driver(std::move(*steps), ui);
        const int status = driver.RunHeadless(frames.runtime(), frames.clock());
        EXPECT_EQ(driver.failure(), "");
        text = CloudServiceContentStore::humanContent;
        if (TemporaryPdfResults::instance) {
            storedPages = TemporaryPdfResults::instance->results;
        }
        return status;
    }

    Platform::TemporaryFolders folders { "quilbo-import-run" };
    QuilboServices::ServiceOptions options;
    std::unique_ptr<QuilboServices::ServiceServer> services;
    fs::path book;
    fs::path photo;
    std::string text;
    std::vector<std::string> storedPages;
};

}

TEST_F(ImportRunTest, ThePickedPdfsSecondPageIsReadAndReachesTheResultPage)
{
    Tests::LogCapture log;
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
    EXPECT_EQ(text.find("canapé"), std::string::npos) << text;
    ASSERT_EQ(storedPages.size(), 4u);
    EXPECT_EQ(storedPages[1], "");
    EXPECT_EQ(storedPages[2], text);
    EXPECT_EQ(storedPages[3], "");
}

TEST_F(ImportRunTest, APhotographedPageGivenOnTheCommandLineReachesTheResultPage)
{
    Tests::LogCapture log;
    const int status = RunApp("wait-until-active 90 Screen_Resultat\n"
                              "expect-inactive Screen_Edit_Image\n",
        { photo.string() });
    EXPECT_EQ(status, 0);
    EXPECT_NE(text.find("préparent"), std::string::npos) << text;
    EXPECT_NE(text.find("scolaire"), std::string::npos) << text;
}

TEST_F(ImportRunTest, ACorruptFileImportsNothingAndTheCapturePageStaysUsable)
{
    Tests::Import::WriteBytes(folders.Root() / "broken.pdf", "%PDF-1.7\n1 0 obj << /Type /Catalog\n");
    Tests::LogCapture log;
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
    EXPECT_TRUE(storedPages.empty());
}
