#pragma once
// Where app code finds the platform services in use. The executable installs every one at start (App's
// PlatformSetup); asking for one that nobody installed ends the process with a message naming it, so a forgotten
// service fails at once instead of running on something else. The test runner hands in fallbacks (its doubles),
// made on first use after each Reset().
//
//   Platform::PlatformServices::SetPreferences(std::make_unique<Platform::SqlitePreferences>(path));
//   auto& prefs = Platform::PlatformServices::Preferences();
//
// Main thread only, except SharedHttp() for requests in flight.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class IPreferences;
class ISecureStore;
class IFolders;
class IHttp;
class IClipboard;
class IReachability;
class ICamera;
class IGallery;
class IFilePicker;
class IAudioPlayer;
class IDownloads;
class IShareSheet;
class ILinkOpener;
class IDesktopNotifications;
class Configuration;
class Secrets;

class PlatformServices {
public:
    // Makers for services nobody installed; an empty one leaves its service missing.
    struct Fallbacks {
        std::function<std::unique_ptr<IPreferences>()> preferences;
        std::function<std::unique_ptr<ISecureStore>()> secureStore;
        std::function<std::unique_ptr<IFolders>()> folders;
        std::function<std::shared_ptr<IHttp>()> http;
        std::function<std::unique_ptr<IClipboard>()> clipboard;
        std::function<std::unique_ptr<IReachability>()> reachability;
        std::function<std::unique_ptr<ICamera>()> camera;
        std::function<std::unique_ptr<IGallery>()> gallery;
        std::function<std::unique_ptr<IFilePicker>()> filePicker;
        std::function<std::unique_ptr<IAudioPlayer>()> audio;
        std::function<std::unique_ptr<IDownloads>()> downloads;
        std::function<std::unique_ptr<IShareSheet>()> shareSheet;
        std::function<std::unique_ptr<ILinkOpener>()> linkOpener;
        std::function<std::unique_ptr<IDesktopNotifications>()> notifications;
        std::function<std::unique_ptr<Configuration>()> configuration;
        std::function<std::unique_ptr<Secrets>()> buildSecrets;
    };

    static IPreferences& Preferences();
    static ISecureStore& SecureStore();
    static IFolders& Folders();
    static IHttp& Http();
    // For work that may outlive a swap of the service: a request in flight holds the client it was sent on.
    static std::shared_ptr<IHttp> SharedHttp();
    static IClipboard& Clipboard();
    static IReachability& Reachability();
    static ICamera& Camera();
    static IGallery& Gallery();
    static IFilePicker& FilePicker();
    static IAudioPlayer& Audio();
    static IDownloads& Downloads();
    static IShareSheet& ShareSheet();
    static ILinkOpener& LinkOpener();
    static IDesktopNotifications& Notifications();
    static const Configuration& Config();
    // The build's secrets (keys, passwords): never log, show or store a value read here.
    static const Secrets& BuildSecrets();

    static void SetPreferences(std::unique_ptr<IPreferences> preferences);
    static void SetSecureStore(std::unique_ptr<ISecureStore> store);
    static void SetFolders(std::unique_ptr<IFolders> folders);
    static void SetHttp(std::shared_ptr<IHttp> http);
    static void SetClipboard(std::unique_ptr<IClipboard> clipboard);
    static void SetReachability(std::unique_ptr<IReachability> reachability);
    static void SetCamera(std::unique_ptr<ICamera> camera);
    static void SetGallery(std::unique_ptr<IGallery> gallery);
    static void SetFilePicker(std::unique_ptr<IFilePicker> picker);
    static void SetAudio(std::unique_ptr<IAudioPlayer> audio);
    static void SetDownloads(std::unique_ptr<IDownloads> downloads);
    static void SetShareSheet(std::unique_ptr<IShareSheet> sheet);
    static void SetLinkOpener(std::unique_ptr<ILinkOpener> opener);
    static void SetNotifications(std::unique_ptr<IDesktopNotifications> notifications);
    static void SetConfig(std::unique_ptr<Configuration> configuration);
    static void SetBuildSecrets(std::unique_ptr<Secrets> secrets);

    // The names of the services that are neither installed nor have a fallback, for a check at start.
    static std::vector<std::string> Missing();

    // Uninstalls every service; the fallbacks, if any, serve the next use.
    static void Reset();
    static void SetFallbacks(Fallbacks fallbacks);
};

}
