/*
 * Runs the whole app headless inside the test process against a local service server, and clears
 * the process-wide state around each test. SetUp starts the server and writes the camera picture.
 * RunApp then installs a new set of platform services, builds the layout and drives the script
 * segments through one runtime and clock. The server's address is known only after it has started,
 * and it reaches the app through RunEnvironment, which supplies both the configuration and the
 * build secrets. Platform services and stores are static, so they are reset before they are filled
 * and again in TearDown.
 */
#include "Support/AppRunFixture.h"

#include "App/PlatformSetup.h"
#include "App/ScriptDriver.h"
#include "Engine/Core/StaticStores.h"
#include "Engine/UI/CanvasUpdateRegistry.h"
#include "Engine/UI/UISystem.h"
#include "Platform/Camera/DesktopCameras.h"
#include "Platform/Clipboard/MemoryClipboard.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Configuration/Secrets.h"
#include "Platform/Environment/Environment.h"
#include "Platform/Gallery/MemoryGallery.h"
#include "Platform/Http/CurlHttp.h"
#include "Platform/Pickers/ScriptedFilePicker.h"
#include "Platform/Preferences/MemoryPreferences.h"
#include "Platform/Preferences/SqlitePreferences.h"
#include "Platform/Reachability/FlagReachability.h"
#include "Platform/SecureStore/MemorySecureStore.h"
#include "Platform/Services/PlatformServices.h"
#include "Platform/Window/HeadlessWindow.h"
#include "Scene/AppLayout.h"
#include "Scripts/Managers/OCRManager.h"
#include "Scripts/Tools/CloudService/CloudServiceContentStore.h"
#include "Scripts/Tools/Network/NetworkReachabilityManager.h"
#include "Scripts/Tools/Stores/TemporaryPdfResults.h"
#include "ServiceServer.h"
#include "Support/FrameDriver.h"
#include "Support/TestDoubles.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

namespace Tests {

namespace fs = std::filesystem;
using Corvane::Scripts::Tools::CloudService::CloudServiceContentStore;
using Corvane::Scripts::Tools::Network::NetworkReachabilityManager;

// Defined here, where ServiceServer is a complete type: the header only forward-declares it, and
// the unique_ptr member needs the full type to delete it.
AppRunFixture::AppRunFixture() = default;
AppRunFixture::~AppRunFixture() = default;

// Destroys the server but keeps `options`, from which RestartServices builds the next one.
// `services` is null in between, and TearDown's own reset accepts that.
void AppRunFixture::StopServices() { services.reset(); }

void AppRunFixture::RestartServices()
{
    services = std::make_unique<QuilboServices::ServiceServer>(options);
    std::string error;
    ASSERT_TRUE(services->Start(error)) << error;
}

void AppRunFixture::SetUp()
{
    Engine::StaticStores::ResetAll();
    options.dataFolder = (folders.Root() / "services").string();
    options.contentFolder = (contentFolder.empty() ? folders.Root() / "content" : contentFolder).string();
    options.FillDefaults();
    options.timeLimit = std::chrono::minutes(10);
    // One credentials file serves both sides: the server gets its path in the options, the app
    // through the process environment. The variable would outlive the test, so TearDown unsets it
    // under the same flag, which must not change in between.
    if (amazonStandIns) {
        const fs::path credentials = folders.Root() / "aws-credentials";
        std::ofstream(credentials) << "[default]\naws_access_key_id = AKIAQUILBOAPPRUN0001\n"
                                      "aws_secret_access_key = YXAaEWG0hsRoqXAuSF2zwlBpUEUtDFSmy5L9KK==\n";
        ::chmod(credentials.c_str(), 0600);
        options.awsCredentialsFile = credentials.string();
        ::setenv("AWS_SHARED_CREDENTIALS_FILE", credentials.c_str(), 1);
    }
    services = std::make_unique<QuilboServices::ServiceServer>(options);
    std::string error;
    ASSERT_TRUE(services->Start(error)) << (error.empty() ? "the local services did not start" : error);
    // A restart takes the same port, so that the app's configured addresses still reach it.
    options.port = services->Port();
    // Built after Start, because with port 0 the real port exists only once the server is
    // listening.
    base = "http://127.0.0.1:" + std::to_string(services->Port());
    if (amazonStandIns)
        environment["QUILBO_AWS_ENDPOINT_URL"] = base;
    page = folders.Root() / "page.jpg";
    std::ofstream(page, std::ios::binary) << PageJpeg();
}

void AppRunFixture::TearDown()
{
    Platform::PlatformServices::Reset();
    Platform::PlatformServices::SetFallbacks(TestDoubles::Fallbacks());
    // The query installed by RunApp captures this fixture to read `online`. Left in place, it
    // would point at a destroyed object once the test is over.
    NetworkReachabilityManager::SetReachabilityQuery(nullptr);
    services.reset();
    if (amazonStandIns)
        ::unsetenv("AWS_SHARED_CREDENTIALS_FILE");
    Engine::StaticStores::ResetAll();
    Engine::UI::CanvasUpdateRegistry::Reset();
}

std::map<std::string, std::string> AppRunFixture::RunEnvironment() const
{
    std::map<std::string, std::string> table { { "QUILBO_CAMERA_IMAGE_PATH", page.string() },
        { "QUILBO_EXTRACTION_SERVICE_URL", base }, { "QUILBO_SETTINGS_SERVICE_URL", base + "/mobile-app" },
        { "QUILBO_SETTINGS_SERVICE_STAGING_URL", base + "/mobile-app" }, { "QUILBO_CONTENT_HOST_URL", base } };
    // Assignment replaces, so a test's own entry wins over a default: a QUILBO_CONTENT_HOST_URL in
    // `environment` takes the place of `base`.
    for (const auto& [key, value] : environment)
        table[key] = value;
    return table;
}

int AppRunFixture::RunApp(const std::vector<Segment>& segments, const std::map<std::string, std::string>& extraPreferences)
{
    // Loaded into a local first: the camera below still needs a value from it, and only after that
    // is it moved into the platform services.
    auto configuration = std::make_unique<Platform::Configuration>(Platform::Configuration::Load(
        fs::path(QUILBO_SOURCE_DIR) / "Resources" / "config.json", App::Identity(),
        Platform::Environment::FromTable(RunEnvironment())));
    Platform::PlatformServices::Reset();
    // Each run gets its own temporary data folder, so nothing carries over from an earlier run
    // unless `seedData` or `preferencesFile` brings it in.
    auto owned = std::make_unique<Platform::TemporaryFolders>("quilbo-run");
    owned->SetResourcesFolder(fs::path(QUILBO_SOURCE_DIR) / "Resources");
    if (!seedData.empty()) {
        std::error_code error;
        fs::create_directories(owned->DataFolder(), error);
        // The error_code overload reports a failed copy as a test failure instead of throwing, and
        // the run goes on.
        fs::copy(seedData, owned->DataFolder(), fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
        EXPECT_FALSE(error) << "cannot copy " << seedData << ": " << error.message();
    }
    Platform::PlatformServices::SetFolders(std::move(owned));
    std::unique_ptr<Platform::IPreferences> preferences;
    // In-memory preferences start empty, so the returning reader's two flags are set by hand.
    // `extraPreferences` comes after both branches and can therefore override these flags or
    // values already in the SQLite file.
    if (preferencesFile.empty()) {
        preferences = std::make_unique<Platform::MemoryPreferences>();
        preferences->SetString("isFirstTimeOnApp", "False");
        preferences->SetString("hasAcceptedCGU", "True");
    } else {
        preferences = std::make_unique<Platform::SqlitePreferences>(preferencesFile);
    }
    for (const auto& [key, value] : extraPreferences)
        preferences->SetString(key, value);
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
    Platform::PlatformServices::SetBuildSecrets(std::make_unique<Platform::Secrets>(App::Identity(), Platform::Environment::FromTable(RunEnvironment())));
    // Reads `online` at every call rather than copying it, so a segment's check can switch the
    // network off or on for the next segment.
    NetworkReachabilityManager::SetReachabilityQuery([this] { return online; });

    FrameDriver frames;
    Platform::HeadlessWindow window(540, 960);
    // The hooks are named locals so that they last for all segments. Declared after `frames`, they
    // are destroyed before the runtime they were made from.
    const Engine::FrameHook polling = App::HookPlatformIntoFrames(frames.runtime());
    const Engine::FrameHook audio = App::HookAudioIntoFrames(frames.runtime());
    Engine::UI::UISystem ui(frames.runtime(), window);
    Scene::BuildAppLayout(Platform::PlatformServices::Config(), { sharedFiles });
    int status = 0;
    for (const Segment& segment : segments) {
        std::string error;
        // A script that does not parse ends the run at once with status 2, before any of its steps
        // is driven.
        auto steps = App::ScriptDriver::Parse(segment.script, error);
        EXPECT_TRUE(steps) << error;
        if (!steps)
            return 2;
        App::ScriptDriver driver(std::move(*steps), ui);
        // Each segment has its own driver, but the runtime, clock and UI are shared, so the next
        // script continues from the page and time where this one stopped.
        status = driver.RunHeadless(frames.runtime(), frames.clock());
        EXPECT_EQ(driver.failure(), "");
        // Leaves the loop before the check, so a check runs only after its own script has
        // succeeded.
        if (status != 0)
            break;
        if (segment.check)
            segment.check();
    }
    // Read while the app still runs: its managers go with it.
    text = CloudServiceContentStore::humanContent;
    confidence = CloudServiceContentStore::globalConfidence;
    languages = CloudServiceContentStore::languages;
    // Both singletons are tested before use, as a run may end without either of them existing.
    if (auto* ocr = Corvane::Scripts::Managers::OCRManager::instance.get())
        sentImage = ocr->_loadedTexture;
    if (auto& pdfPages = Corvane::Scripts::Tools::Stores::TemporaryPdfResults::instance)
        storedPages = pdfPages->results;
    return status;
}

}
