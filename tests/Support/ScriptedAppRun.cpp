/*
 * Drives the app's layout through a script, against a local service server and platform services
 * installed for the run. The constructor resets the static stores and starts the server; Run
 * installs the services, builds the layout and plays the steps; the destructor puts the test
 * fallbacks back. The platform services, the reachability query and the static stores are shared
 * by the whole process, so two of these objects must not live at once. Run needs a started server,
 * since it puts the server's port into the configuration.
 */
#include "Support/ScriptedAppRun.h"

#include "App/PlatformSetup.h"
#include "App/ScriptDriver.h"
#include "Engine/Core/StaticStores.h"
#include "Engine/UI/CanvasUpdateRegistry.h"
#include "Engine/UI/UISystem.h"
#include "Platform/Camera/DesktopCameras.h"
#include "Platform/Clipboard/MemoryClipboard.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Environment/Environment.h"
#include "Platform/Folders/TemporaryFolders.h"
#include "Platform/Gallery/MemoryGallery.h"
#include "Platform/Http/CurlHttp.h"
#include "Platform/Pickers/ScriptedFilePicker.h"
#include "Platform/Preferences/MemoryPreferences.h"
#include "Platform/Reachability/FlagReachability.h"
#include "Platform/SecureStore/MemorySecureStore.h"
#include "Platform/Services/PlatformServices.h"
#include "Platform/Window/HeadlessWindow.h"
#include "Scene/AppLayout.h"
#include "Scripts/Tools/Network/NetworkReachabilityManager.h"
#include "ServiceServer.h"
#include "Support/FrameDriver.h"
#include "Support/TestDoubles.h"

#include <gtest/gtest.h>

namespace Tests {

namespace fs = std::filesystem;

struct ScriptedAppRun::State {
    Platform::TemporaryFolders folders { "quilbo-app-run" };
    QuilboServices::ServiceOptions options;
    std::unique_ptr<QuilboServices::ServiceServer> services;
};

ScriptedAppRun::ScriptedAppRun()
    : m_state(std::make_unique<State>())
{
    Engine::StaticStores::ResetAll();
    auto& options = m_state->options;
    options.dataFolder = (m_state->folders.Root() / "services").string();
    options.contentFolder = (m_state->folders.Root() / "content").string();
    options.FillDefaults();
    // Set after FillDefaults, so ten minutes stands whatever the defaults put there.
    options.timeLimit = std::chrono::minutes(10);
    m_state->services = std::make_unique<QuilboServices::ServiceServer>(options);
    std::string error;
    if (!m_state->services->Start(error))
        m_error = error.empty() ? "the local services did not start" : error;
}

ScriptedAppRun::~ScriptedAppRun()
{
    Platform::PlatformServices::Reset();
    Platform::PlatformServices::SetFallbacks(TestDoubles::Fallbacks());
    Corvane::Scripts::Tools::Network::NetworkReachabilityManager::SetReachabilityQuery(nullptr);
    // The server goes after the platform services, whose HTTP client talks to it, and before
    // m_state lets go of the temporary folder that holds its data and content.
    m_state->services.reset();
    Engine::StaticStores::ResetAll();
    Engine::UI::CanvasUpdateRegistry::Reset();
}

const fs::path& ScriptedAppRun::Root() const { return m_state->folders.Root(); }

int ScriptedAppRun::Run(const std::string& script, const Inputs& inputs, const std::function<void()>& beforeTeardown)
{
    // The port is known only after Start. With port 40123, the two settings URLs end in
    // :40123/mobile-app, the extraction and content URLs in :40123.
    const std::string base = "http://127.0.0.1:" + std::to_string(m_state->services->Port());
    auto configuration = std::make_unique<Platform::Configuration>(Platform::Configuration::Load(
        fs::path(QUILBO_SOURCE_DIR) / "Resources" / "config.json", App::Identity(),
        Platform::Environment::FromTable({ { "QUILBO_CAMERA_IMAGE_PATH", inputs.cameraImage.string() },
            { "QUILBO_EXTRACTION_SERVICE_URL", base }, { "QUILBO_SETTINGS_SERVICE_URL", base + "/mobile-app" },
            { "QUILBO_SETTINGS_SERVICE_STAGING_URL", base + "/mobile-app" }, { "QUILBO_CONTENT_HOST_URL", base } })));
    // Drops what an earlier Run installed. Run leaves its own services in place when it returns,
    // so they last until the next Run or the destructor. Services not set below, such as audio,
    // come from the fallbacks.
    Platform::PlatformServices::Reset();
    auto owned = std::make_unique<Platform::TemporaryFolders>("quilbo-run");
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
    // Moved only now because the camera above still reads cameraImagePath from it, yet before
    // BuildAppLayout, which takes Config().
    Platform::PlatformServices::SetConfig(std::move(configuration));
    Corvane::Scripts::Tools::Network::NetworkReachabilityManager::SetReachabilityQuery([] { return true; });

    std::string error;
    auto steps = App::ScriptDriver::Parse(script, error);
    EXPECT_TRUE(steps) << error;
    // A script that does not parse ends here with 2, before any app object exists, and
    // beforeTeardown is not called.
    if (!steps)
        return 2;
    // The order of these locals matters: the UI is built on the runtime and the window, and the
    // driver on the UI, so each is destroyed before what it was built on.
    FrameDriver frames;
    Platform::HeadlessWindow window(540, 960);
    const Engine::FrameHook polling = App::HookPlatformIntoFrames(frames.runtime());
    Engine::UI::UISystem ui(frames.runtime(), window);
    Scene::BuildAppLayout(Platform::PlatformServices::Config(), { inputs.sharedFiles });
    App::ScriptDriver driver(std::move(*steps), ui);
    const int status = driver.RunHeadless(frames.runtime(), frames.clock());
    // Not fatal, so beforeTeardown still runs after a failed step.
    EXPECT_EQ(driver.failure(), "");
    if (beforeTeardown)
        beforeTeardown();
    return status;
}

}
