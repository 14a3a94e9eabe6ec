/*
 * Holds one process-wide slot per platform service and hands out references to what sits in it.
 * Setters move an implementation in; getters go through Ensure, which fills an empty slot from its
 * fallback maker and keeps the result, or logs and aborts when there is nothing to use. Missing
 * looks at the same slots and makers without making anything, so it can run before first use.
 * Reset empties the slots but keeps the makers, so the next getter call builds a fresh service. No
 * lock guards the slots, so a setter or Reset must not run beside a getter.
 */
#include "Platform/Services/PlatformServices.h"

#include "Platform/Audio/IAudioPlayer.h"
#include "Platform/Camera/ICamera.h"
#include "Platform/Clipboard/IClipboard.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Configuration/Secrets.h"
#include "Platform/Folders/IFolders.h"
#include "Platform/Downloads/IDownloads.h"
#include "Platform/Gallery/IGallery.h"
#include "Platform/Http/IHttp.h"
#include "Platform/Links/ILinkOpener.h"
#include "Platform/Log/LogSink.h"
#include "Platform/Notifications/IDesktopNotifications.h"
#include "Platform/Pickers/IFilePicker.h"
#include "Platform/Preferences/IPreferences.h"
#include "Platform/Reachability/IReachability.h"
#include "Platform/SecureStore/ISecureStore.h"
#include "Platform/Share/IShareSheet.h"

#include <cstdlib>

namespace Platform {

namespace {

// The slots own their services, and a null slot means nothing was installed or made yet. Only http
// is shared, so that a caller can keep the client after the slot has moved on.
struct Installed {
    std::unique_ptr<IPreferences> preferences;
    std::unique_ptr<ISecureStore> secureStore;
    std::unique_ptr<IFolders> folders;
    std::shared_ptr<IHttp> http;
    std::unique_ptr<IClipboard> clipboard;
    std::unique_ptr<IReachability> reachability;
    std::unique_ptr<ICamera> camera;
    std::unique_ptr<IGallery> gallery;
    std::unique_ptr<IFilePicker> filePicker;
    std::unique_ptr<IAudioPlayer> audio;
    std::unique_ptr<IDownloads> downloads;
    std::unique_ptr<IShareSheet> shareSheet;
    std::unique_ptr<ILinkOpener> linkOpener;
    std::unique_ptr<IDesktopNotifications> notifications;
    std::unique_ptr<Configuration> configuration;
    std::unique_ptr<Secrets> buildSecrets;
    // Survives Reset, which clears only the slots above.
    PlatformServices::Fallbacks fallbacks;
};

// Built on the first call, whoever makes it, so even another static object's constructor may
// install a service without meeting an unbuilt table. The language makes that first construction
// thread-safe, but not the later use of the slots.
Installed& Get()
{
    static Installed installed;
    return installed;
}

// Never returning is what lets Ensure dereference its slot after the null check. The message is
// written first because std::abort runs no destructors and gives no later chance to report.
[[noreturn]] void AbortMissing(const char* service)
{
    LogSink::Write(LogLevel::Error, std::string("Platform service ") + service
            + " was never installed: the executable must install it at start (App's PlatformSetup)");
    std::abort();
}

// The installed service, else the fallback's, else the end of the process.
template<typename Slot, typename Make>
auto& Ensure(Slot& slot, const Make& make, const char* service)
{
    // A filled slot wins and its maker is not called. An empty std::function tests false here;
    // calling it would throw std::bad_function_call. With no preferences installed but a maker
    // set, the first Preferences() call makes one and the second returns the same object.
    if (!slot && make)
        slot = make();
    // Reached without a maker, and also when the maker itself returned null.
    if (!slot)
        AbortMissing(service);
    return *slot;
}

}

// The reference points at the object the slot owns. Setting the service again or calling Reset
// destroys that object, so callers should ask again rather than keep the reference across either.
// The same holds for the other getters backed by a unique_ptr.
IPreferences& PlatformServices::Preferences() { return Ensure(Get().preferences, Get().fallbacks.preferences, "Preferences"); }
ISecureStore& PlatformServices::SecureStore() { return Ensure(Get().secureStore, Get().fallbacks.secureStore, "SecureStore"); }
IFolders& PlatformServices::Folders() { return Ensure(Get().folders, Get().fallbacks.folders, "Folders"); }
// The shared_ptr from SharedHttp is a temporary that ends with this statement. The reference
// outlives it because the slot holds its own share, which lasts until SetHttp or Reset.
IHttp& PlatformServices::Http() { return *SharedHttp(); }

std::shared_ptr<IHttp> PlatformServices::SharedHttp()
{
    // Called for its effect: it fills the slot or ends the process, so the pointer copied out
    // below is not null.
    Ensure(Get().http, Get().fallbacks.http, "Http");
    return Get().http;
}

IClipboard& PlatformServices::Clipboard() { return Ensure(Get().clipboard, Get().fallbacks.clipboard, "Clipboard"); }
IReachability& PlatformServices::Reachability() { return Ensure(Get().reachability, Get().fallbacks.reachability, "Reachability"); }
ICamera& PlatformServices::Camera() { return Ensure(Get().camera, Get().fallbacks.camera, "Camera"); }
IGallery& PlatformServices::Gallery() { return Ensure(Get().gallery, Get().fallbacks.gallery, "Gallery"); }
IFilePicker& PlatformServices::FilePicker() { return Ensure(Get().filePicker, Get().fallbacks.filePicker, "FilePicker"); }
IAudioPlayer& PlatformServices::Audio() { return Ensure(Get().audio, Get().fallbacks.audio, "Audio"); }
IDownloads& PlatformServices::Downloads() { return Ensure(Get().downloads, Get().fallbacks.downloads, "Downloads"); }
IShareSheet& PlatformServices::ShareSheet() { return Ensure(Get().shareSheet, Get().fallbacks.shareSheet, "ShareSheet"); }
ILinkOpener& PlatformServices::LinkOpener() { return Ensure(Get().linkOpener, Get().fallbacks.linkOpener, "LinkOpener"); }
IDesktopNotifications& PlatformServices::Notifications()
{
    return Ensure(Get().notifications, Get().fallbacks.notifications, "Notifications");
}
const Configuration& PlatformServices::Config() { return Ensure(Get().configuration, Get().fallbacks.configuration, "Config"); }
const Secrets& PlatformServices::BuildSecrets() { return Ensure(Get().buildSecrets, Get().fallbacks.buildSecrets, "BuildSecrets"); }

// Replacing a service destroys the old one at once. Passing null empties the slot, so the next use
// goes to the fallback maker, or aborts without one. The other unique_ptr setters work alike.
void PlatformServices::SetPreferences(std::unique_ptr<IPreferences> preferences) { Get().preferences = std::move(preferences); }
void PlatformServices::SetSecureStore(std::unique_ptr<ISecureStore> store) { Get().secureStore = std::move(store); }
void PlatformServices::SetFolders(std::unique_ptr<IFolders> folders) { Get().folders = std::move(folders); }
// Gives up only the slot's share of the old client; whoever still holds a SharedHttp() result
// keeps it alive until they let go.
void PlatformServices::SetHttp(std::shared_ptr<IHttp> http) { Get().http = std::move(http); }
void PlatformServices::SetClipboard(std::unique_ptr<IClipboard> clipboard) { Get().clipboard = std::move(clipboard); }
void PlatformServices::SetReachability(std::unique_ptr<IReachability> reachability) { Get().reachability = std::move(reachability); }
void PlatformServices::SetCamera(std::unique_ptr<ICamera> camera) { Get().camera = std::move(camera); }
void PlatformServices::SetGallery(std::unique_ptr<IGallery> gallery) { Get().gallery = std::move(gallery); }
void PlatformServices::SetFilePicker(std::unique_ptr<IFilePicker> picker) { Get().filePicker = std::move(picker); }
void PlatformServices::SetAudio(std::unique_ptr<IAudioPlayer> audio) { Get().audio = std::move(audio); }
void PlatformServices::SetDownloads(std::unique_ptr<IDownloads> downloads) { Get().downloads = std::move(downloads); }
void PlatformServices::SetShareSheet(std::unique_ptr<IShareSheet> sheet) { Get().shareSheet = std::move(sheet); }
void PlatformServices::SetLinkOpener(std::unique_ptr<ILinkOpener> opener) { Get().linkOpener = std::move(opener); }
void PlatformServices::SetNotifications(std::unique_ptr<IDesktopNotifications> notifications)
{
    Get().notifications = std::move(notifications);
}
void PlatformServices::SetConfig(std::unique_ptr<Configuration> configuration) { Get().configuration = std::move(configuration); }
void PlatformServices::SetBuildSecrets(std::unique_ptr<Secrets> secrets) { Get().buildSecrets = std::move(secrets); }

std::vector<std::string> PlatformServices::Missing()
{
    const Installed& installed = Get();
    const Fallbacks& fallbacks = installed.fallbacks;
    std::vector<std::string> missing;
    // A maker counts by being set and is not run, so one that would return null is not listed here
    // although Ensure would abort on it.
    auto check = [&](bool present, const char* service) {
        if (!present)
            missing.emplace_back(service);
    };
    // These names match the ones given to Ensure, so this list and the abort message agree. A new
    // service needs its line here as well as its slot, getter, setter and reset.
    check(installed.preferences || fallbacks.preferences, "Preferences");
    check(installed.secureStore || fallbacks.secureStore, "SecureStore");
    check(installed.folders || fallbacks.folders, "Folders");
    check(installed.http || fallbacks.http, "Http");
    check(installed.clipboard || fallbacks.clipboard, "Clipboard");
    check(installed.reachability || fallbacks.reachability, "Reachability");
    check(installed.camera || fallbacks.camera, "Camera");
    check(installed.gallery || fallbacks.gallery, "Gallery");
    check(installed.filePicker || fallbacks.filePicker, "FilePicker");
    check(installed.audio || fallbacks.audio, "Audio");
    check(installed.downloads || fallbacks.downloads, "Downloads");
    check(installed.shareSheet || fallbacks.shareSheet, "ShareSheet");
    check(installed.linkOpener || fallbacks.linkOpener, "LinkOpener");
    check(installed.notifications || fallbacks.notifications, "Notifications");
    check(installed.configuration || fallbacks.configuration, "Config");
    check(installed.buildSecrets || fallbacks.buildSecrets, "BuildSecrets");
    return missing;
}

void PlatformServices::Reset()
{
    Installed& installed = Get();
    // Slots are cleared one by one because assigning a fresh Installed would drop the fallbacks
    // too.
    installed.preferences.reset();
    installed.secureStore.reset();
    installed.folders.reset();
    installed.http.reset();
    installed.clipboard.reset();
    installed.reachability.reset();
    installed.camera.reset();
    installed.gallery.reset();
    installed.filePicker.reset();
    installed.audio.reset();
    installed.downloads.reset();
    installed.shareSheet.reset();
    installed.linkOpener.reset();
    installed.notifications.reset();
    installed.configuration.reset();
    installed.buildSecrets.reset();
}

// Replaces the whole set: a maker left empty in the new one is gone. Services already made by the
// old makers stay in their slots until a setter or Reset removes them.
void PlatformServices::SetFallbacks(Fallbacks fallbacks) { Get().fallbacks = std::move(fallbacks); }

}
