/*
 * Builds the table of factories that make a double for a platform service a test leaves
 * uninstalled. Fallbacks() itself creates no service: it fills the table with lambdas, and each
 * makes a new object when called. The downloads and configuration factories ask PlatformServices
 * for the folders at that moment, so they follow whichever folders are installed by then. The
 * folders factory asks PlatformServices for nothing, which keeps that chain from looping.
 */
#include "Support/TestDoubles.h"

#include "App/PlatformSetup.h"

#include "Platform/Audio/MemoryAudioPlayer.h"
#include "Platform/Camera/MemoryCamera.h"
#include "Platform/Clipboard/MemoryClipboard.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Configuration/Secrets.h"
#include "Platform/Environment/Environment.h"
#include "Platform/Downloads/FolderDownloads.h"
#include "Platform/Folders/TemporaryFolders.h"
#include "Platform/Gallery/MemoryGallery.h"
#include "Platform/Pickers/ScriptedFilePicker.h"
#include "Platform/Http/FakeHttp.h"
#include "Platform/Links/MemoryLinkOpener.h"
#include "Platform/Notifications/MemoryNotifications.h"
#include "Platform/Preferences/MemoryPreferences.h"
#include "Platform/Reachability/FlagReachability.h"
#include "Platform/SecureStore/MemorySecureStore.h"
#include "Platform/Share/MemoryShareSheet.h"

namespace Tests {

using Platform::PlatformServices;

PlatformServices::Fallbacks TestDoubles::Fallbacks()
{
    PlatformServices::Fallbacks fallbacks;
    fallbacks.preferences = [] { return std::make_unique<Platform::MemoryPreferences>(); };
    fallbacks.secureStore = [] { return std::make_unique<Platform::MemorySecureStore>(); };
    fallbacks.folders = [] {
        auto folders = std::make_unique<Platform::TemporaryFolders>(App::Identity().folderName);
        // The macro must be a string literal, since it is joined to the path at compile time.
        folders->SetResourcesFolder(QUILBO_SOURCE_DIR "/Resources");
        return folders;
    };
    fallbacks.http = [] { return std::make_shared<Platform::FakeHttp>(); };
    fallbacks.clipboard = [] { return std::make_unique<Platform::MemoryClipboard>(); };
    fallbacks.reachability = [] { return std::make_unique<Platform::FlagReachability>(); };
    fallbacks.camera = [] { return std::make_unique<Platform::MemoryCamera>(); };
    fallbacks.gallery = [] { return std::make_unique<Platform::MemoryGallery>(); };
    fallbacks.filePicker = [] { return std::make_unique<Platform::ScriptedFilePicker>(); };
    fallbacks.audio = [] { return std::make_unique<Platform::MemoryAudioPlayer>(); };
    // A test with folders of its own must install them before downloads are first used: the path
    // is taken once, when this runs.
    fallbacks.downloads = [] {
        return std::make_unique<Platform::FolderDownloads>(PlatformServices::Folders().DownloadsFolder(), "", Platform::Presence::Headless);
    };
    fallbacks.shareSheet = [] { return std::make_unique<Platform::MemoryShareSheet>(); };
    fallbacks.linkOpener = [] { return std::make_unique<Platform::MemoryLinkOpener>(); };
    fallbacks.notifications = [] { return std::make_unique<Platform::MemoryNotifications>(); };
    // The empty table keeps the machine's environment variables out, so a developer's settings
    // cannot change a result. With the folders double in place, config.json is the one in the
    // source tree's Resources.
    fallbacks.configuration = [] {
        return std::make_unique<Platform::Configuration>(Platform::Configuration::Load(
            PlatformServices::Folders().ResourcesFolder() / "config.json", App::Identity(), Platform::Environment::FromTable({})));
    };
    // No secret at all: a test that needs one installs its own.
    fallbacks.buildSecrets = [] { return std::make_unique<Platform::Secrets>(App::Identity(), Platform::Environment::FromTable({})); };
    return fallbacks;
}

}
