/*
 * Compares the running version with the one kept in the app's stored data and records the running
 * one when major or minor differ. The running version comes from a replaceable function or,
 * without one, from the build's own text. The check parses the running version before it loads the
 * saved one, because loading may itself write to the store. A standard exception on the way is
 * logged and answered as no upgrade.
 */
#include "Scripts/Tools/AppVersion/AppVersionManager.h"

#include "Engine/Core/Debug.h"
#include "Scripts/Managers/AppManager.h"
#include "Scripts/Tools/AppVersion/BuildVersion.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"

#include <charconv>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace Corvane::Scripts::Tools::AppVersion {

using Storage::AppStorageManager;

namespace {

// The static inside the function is built on first use, so a query can be set even while other
// static objects are still being initialised.
std::function<std::string()>& CurrentVersionQuery()
{
    static std::function<std::string()> query;
    return query;
}

struct MajorMinor {
    int major = 0;
    int minor = 0;
};

// Accepts text only when the number uses all of it: "10" gives 10, while "1a", an empty part or a
// value too large for int gives nothing.
std::optional<int> ParseWholeInt(std::string_view text)
{
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The first two dot-separated parts as integers; further parts are ignored.
std::optional<MajorMinor> ParseMajorMinor(const std::string& version)
{
    const size_t firstDot = version.find('.');
    if (firstDot == std::string::npos)
        return std::nullopt;
    const size_t secondDot = version.find('.', firstDot + 1);
    const std::string_view text(version);
    auto major = ParseWholeInt(text.substr(0, firstDot));
    // In "2.14.3" the dots stand at 1 and 4, so the minor part is 4 - 1 - 1 = 2 characters, "14";
    // without a second dot it runs to the end.
    auto minor = ParseWholeInt(text.substr(firstDot + 1, secondDot == std::string::npos ? std::string_view::npos : secondDot - firstDot - 1));
    if (!major || !minor)
        return std::nullopt;
    return MajorMinor { *major, *minor };
}

}

void AppVersionManager::SetCurrentVersionQuery(std::function<std::string()> query) { CurrentVersionQuery() = std::move(query); }

std::string AppVersionManager::GetCurrentAppVersion()
{
    if (CurrentVersionQuery())
        return CurrentVersionQuery()();
    return BuildVersion::Version();
}

std::string AppVersionManager::GetBuildNumber()
{
    auto* app = Managers::AppManager::instance.get();
    return std::to_string(app ? app->buildNumber : 0);
}

void AppVersionManager::SaveAppVersion()
{
    if (auto* store = AppStorageManager::instance.get())
        store->EditAppData(APPLICATION_VERSION_KEY, GetCurrentAppVersion());
}

std::string AppVersionManager::GetSavedAppVersion()
{
    auto* store = AppStorageManager::instance.get();
    if (!store)
        return {};
    // A later call that finds a stored text sets firstTime back to false, so the flag describes
    // the latest call, not the whole session.
    if (store->GetStringAppDataValueFromKey(APPLICATION_VERSION_KEY).empty()) {
        SaveAppVersion();
        firstTime = true;
    } else {
        firstTime = false;
    }
    return store->GetStringAppDataValueFromKey(APPLICATION_VERSION_KEY);
}

bool AppVersionManager::HasAppVersionUpgrade()
{
    try {
        return CompareAndStoreVersion();
    } catch (const std::exception& e) {
        Engine::Debug::LogError("App version check failed -> {0}", e.what());
        return false;
    }
}

bool AppVersionManager::CompareAndStoreVersion()
{
    if (!AppStorageManager::instance)
        return false;
    const std::string current = GetCurrentAppVersion();
    // Asked on every page launch: a version we cannot read must never throw or store anything.
    auto now = ParseMajorMinor(current);
    if (!now) {
        Engine::Debug::LogWarning("App version check skipped: the running version \"{0}\" is not major.minor", current);
        return false;
    }
    // On a first run this stores the current version and returns it, so both sides compare equal
    // and the answer is no upgrade.
    const std::string savedText = GetSavedAppVersion();
    auto saved = ParseMajorMinor(savedText);
    if (!saved) {
        Engine::Debug::LogWarning("App version check skipped: the saved version \"{0}\" is not major.minor", savedText);
        return false;
    }
    // Major and minor are compared apart, so 2.5 after 3.1 also counts as an upgrade.
    const bool upgrade = now->major > saved->major || now->minor > saved->minor;
    // Going from 3.1 back to 3.0 is stored without counting as an upgrade, so a later return to
    // 3.1 counts again. From 3.1.0 to 3.1.2 nothing is written.
    if (upgrade || now->major != saved->major || now->minor != saved->minor)
        SaveAppVersion();
    return upgrade;
}

}
