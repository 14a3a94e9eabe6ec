#pragma once
// Where app code finds the platform services in use. The executable installs the desktop implementations at
// start; until then (and in tests that install nothing) each service is its in-memory test double, so no test
// touches the user's real files by accident.
//
//   Platform::PlatformServices::SetPreferences(std::make_unique<Platform::SqlitePreferences>(path));
//   auto& prefs = Platform::PlatformServices::Preferences();

#include <memory>

namespace Platform {

class IPreferences;
class ISecureStore;
class IFolders;
class IHttp;
class IClipboard;
class IReachability;
class Configuration;

class PlatformServices {
public:
    static IPreferences& Preferences();
    static ISecureStore& SecureStore();
    static IFolders& Folders();
    // Doubles: a FakeHttp that answers nothing until scripted, an in-memory clipboard, a reachable flag, and the
    // packaged configuration file read without environment overrides.
    static IHttp& Http();
    // For work that may outlive a swap of the service: a request in flight holds the client it was sent on.
    static std::shared_ptr<IHttp> SharedHttp();
    static IClipboard& Clipboard();
    static IReachability& Reachability();
    static const Configuration& Config();

    static void SetPreferences(std::unique_ptr<IPreferences> preferences);
    static void SetSecureStore(std::unique_ptr<ISecureStore> store);
    static void SetFolders(std::unique_ptr<IFolders> folders);
    static void SetHttp(std::shared_ptr<IHttp> http);
    static void SetClipboard(std::unique_ptr<IClipboard> clipboard);
    static void SetReachability(std::unique_ptr<IReachability> reachability);
    static void SetConfig(std::unique_ptr<Configuration> configuration);

    // Back to the in-memory doubles (tests call this between cases).
    static void Reset();
    // Where the doubles' folders find packaged resources (the test runner points it at the source tree's).
    static void SetDefaultResourcesFolder(const std::string& folder);
};

}
