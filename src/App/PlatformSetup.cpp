/*
 * Fills the PlatformServices registry for a run and ties the services that need regular calls to
 * the runtime's frames. The folders are settled first, because the paths of the configuration,
 * gallery, preferences and secure store come from them; the other services follow, and a last
 * check looks for empty slots. The frame hooks ask the registry for their services while frames
 * run, so installation has to come before the first step.
 */
#include "App/PlatformSetup.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"

#include <cstdio>
#include <cstdlib>

#include "Platform/Audio/DesktopAudio.h"
#include "Platform/Camera/DesktopCameras.h"
#include "Platform/Clipboard/SdlClipboard.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Configuration/Secrets.h"
#include "Platform/Downloads/FolderDownloads.h"
#include "Platform/Folders/XdgFolders.h"
#include "Platform/Gallery/PicturesGallery.h"
#include "Platform/Http/CurlHttp.h"
#include "Platform/Links/DesktopLinkOpener.h"
#include "Platform/Notifications/LibnotifyNotifications.h"
#include "Platform/Pickers/DesktopFilePicker.h"
#include "Platform/Pickers/IFilePicker.h"
#include "Platform/Preferences/SqlitePreferences.h"
#include "Platform/Reachability/ProbeReachability.h"
#include "Platform/SecureStore/FileSecureStore.h"
#include "Platform/Services/PlatformServices.h"
#include "Platform/Share/DesktopShareSheet.h"

namespace App {

using Platform::PlatformServices;

const Platform::AppIdentity& Identity()
{
    // Built at the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const Platform::AppIdentity identity { "quilbo", "QUILBO_" };
    return identity;
}

// When the data folder is missing, the function returns before it has registered anything; when a
// service is missing, the others are already registered, so the caller has to test for the empty
// path.
std::filesystem::path InstallDesktopServices(const std::optional<std::filesystem::path>& dataDirOverride, Platform::AudioOutputMode audio)
{
    auto folders = std::make_unique<Platform::XdgFolders>(Identity());
    if (dataDirOverride)
        folders->SetDataFolder(*dataDirOverride);
    const auto dataDir = folders->DataFolder();
    // With an error code, is_directory does not throw: a path that cannot be examined simply
    // counts as no folder.
    std::error_code error;
    if (!std::filesystem::is_directory(dataDir, error)) {
        std::fprintf(stderr, "quilbo: cannot create the data folder %s\n", dataDir.c_str());
        return {};
    }
    // These paths are read before SetFolders, because the move leaves `folders` null.
    const auto resources = folders->ResourcesFolder();
    const auto pictures = folders->PicturesFolder();
    const auto downloads = folders->DownloadsFolder();
    const auto shareSpool = folders->CacheFolder() / "share";
    PlatformServices::SetFolders(std::move(folders));

    auto configuration = std::make_unique<Platform::Configuration>(Platform::Configuration::Load(resources / "config.json", Identity()));
    // Collected while `configuration` is still owned here; the reachability probe further down
    // takes its endpoints from these addresses.
    std::vector<std::string> hosts;
    for (const char* key : { "settingsServiceUrl", "extractionServiceUrl", "contentHostUrl" })
        hosts.push_back(configuration->GetString(key));
    PlatformServices::SetCamera(Platform::DesktopCameras::Create(configuration->GetString("cameraImagePath")));
    PlatformServices::SetGallery(std::make_unique<Platform::PicturesGallery>(pictures / "Quilbo", "Quilbo"));
    // getenv gives null when PATH is unset, so an empty string stands in for it.
    const char* searchPath = std::getenv("PATH");
    PlatformServices::SetFilePicker(std::make_unique<Platform::DesktopFilePicker>(pictures, searchPath ? searchPath : ""));
    InstallHandOverServices(downloads, shareSpool, Platform::Presence::Desktop);
    PlatformServices::SetConfig(std::move(configuration));
    PlatformServices::SetBuildSecrets(std::make_unique<Platform::Secrets>(Identity()));

    auto preferences = std::make_unique<Platform::SqlitePreferences>(dataDir / "preferences.db");
    // Asked before the move empties `preferences`. A failure is only logged further down, and the
    // run goes on.
    const bool preferencesOpen = preferences->IsOpen();
    PlatformServices::SetPreferences(std::move(preferences));
    PlatformServices::SetSecureStore(std::make_unique<Platform::FileSecureStore>(dataDir));
    PlatformServices::SetHttp(std::make_unique<Platform::CurlHttp>());
    PlatformServices::SetClipboard(std::make_unique<Platform::SdlClipboard>());
    PlatformServices::SetAudio(Platform::DesktopAudio::Create(audio));
    PlatformServices::SetReachability(std::make_unique<Platform::ProbeReachability>(Platform::ProbeReachability::EndpointsFromUrls(hosts)));
    if (!preferencesOpen)
        Engine::Debug::LogError("The preferences file in {0} cannot be opened: settings will not be kept", dataDir.string());
    // A service added to the platform but not here would otherwise end the run at its first use.
    if (auto missing = PlatformServices::Missing(); !missing.empty()) {
        // All the missing names are printed before giving up, so one run shows the whole list.
        for (const std::string& service : missing)
            std::fprintf(stderr, "quilbo: the platform service %s is not installed at start\n", service.c_str());
        return {};
    }
    return dataDir;
}

// Reads PATH itself, so that a repeated call needs only the two folders and the new presence.
void InstallHandOverServices(const std::filesystem::path& downloads, const std::filesystem::path& shareSpool, Platform::Presence presence)
{
    const char* searchPath = std::getenv("PATH");
    PlatformServices::SetDownloads(std::make_unique<Platform::FolderDownloads>(downloads, searchPath ? searchPath : "", presence));
    PlatformServices::SetShareSheet(std::make_unique<Platform::DesktopShareSheet>(shareSpool, searchPath ? searchPath : "", presence));
    PlatformServices::SetLinkOpener(std::make_unique<Platform::DesktopLinkOpener>(searchPath ? searchPath : "", presence));
    PlatformServices::SetNotifications(std::make_unique<Platform::LibnotifyNotifications>("Quilbo", presence));
}

Engine::FrameHook HookPlatformIntoFrames(Engine::Runtime& runtime)
{
    // The lambda captures nothing and asks the registry in each frame, so it holds no pointer to a
    // service that may be replaced after the hook is added.
    return runtime.AddFrameHook(Engine::Runtime::Phase::Input, [] {
        PlatformServices::Http().Poll();
        PlatformServices::FilePicker().Poll();
    });
}

Engine::FrameHook HookAudioIntoFrames(Engine::Runtime& runtime)
{
    // Passes unscaled time, the same time base that the run time limit and the scripted waits use.
    return runtime.AddFrameHook(Engine::Runtime::Phase::Render,
        [] { PlatformServices::Audio().Update(Engine::Time::unscaledDeltaTime()); });
}

}
