#pragma once
// The app-version check: whether the app was upgraded since it last looked. Static members only; the saved
// version is the setting "applicationVersion".
//
// HasAppVersionUpgrade() answers true once after an upgrade, to the first caller: the current version is stored
// as it answers. Versions are read as "major.minor[.anything]"; a version without two numeric parts is never an
// upgrade and stores nothing.

#include <functional>
#include <string>

namespace Corvane::Scripts::Tools::AppVersion {

class AppVersionManager {
public:
    static inline std::string APPLICATION_VERSION_KEY = "applicationVersion";
    static inline bool firstTime = false;

    // The running app's version text.
    static std::string GetCurrentAppVersion();
    // AppManager's build number as decimal text.
    static std::string GetBuildNumber();

    static void SetKey(const std::string& key) { APPLICATION_VERSION_KEY = key; }
    static void SaveAppVersion();
    // The stored version; when none is stored yet, stores the current one first and marks the first time.
    static std::string GetSavedAppVersion();
    static bool IsFirstTime() { return firstTime; }
    static bool HasAppVersionUpgrade();

    // Replaces where the running version comes from (tests); an empty function restores the build's version.
    static void SetCurrentVersionQuery(std::function<std::string()> query);

private:
    static bool CompareAndStoreVersion();
};

}
