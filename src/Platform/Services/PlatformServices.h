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

class PlatformServices {
public:
    static IPreferences& Preferences();
    static ISecureStore& SecureStore();
    static IFolders& Folders();

    static void SetPreferences(std::unique_ptr<IPreferences> preferences);
    static void SetSecureStore(std::unique_ptr<ISecureStore> store);
    static void SetFolders(std::unique_ptr<IFolders> folders);

    // Back to the in-memory doubles (tests call this between cases).
    static void Reset();
};

}
