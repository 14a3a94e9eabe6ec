/*
 * Wraps each access to the settings store so that a missing store or a standard exception becomes
 * the caller's fallback. The public methods supply only the access as a lambda and the word used
 * in the log.
 */
#include "Scripts/Tools/Storage/SettingsAccess.h"

#include "Engine/Core/Debug.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"

#include <exception>

namespace Corvane::Scripts::Tools::Storage {

namespace {

// Runs one access on the store; any failure gives the fallback.
template<typename Result, typename Access>
Result Guard(const char* what, const std::string& key, Result fallback, Access access)
{
    auto* store = AppStorageManager::instance.get();
    if (!store)
        return fallback;
    try {
        return access(*store);
    } catch (const std::exception& error) {
        // `insert(...).second` is true only the first time this text enters the store's set. Reads
        // and saves count apart: "read fontColor" and "saved fontColor" can each be logged once.
        if (store->reportedSettingFailures.insert(std::string(what) + " " + key).second)
            Engine::Debug::LogError("Setting {0} not {1} -> {2}", key, what, error.what());
        return fallback;
    }
}

}

std::string SettingsAccess::TryGetString(const std::string& key, const std::string& fallback)
{
    return Guard("read", key, fallback, [&](AppStorageManager& store) { return store.GetStringAppDataValueFromKey(key); });
}

bool SettingsAccess::TryGetBool(const std::string& key, bool fallback)
{
    return Guard("read", key, fallback, [&](AppStorageManager& store) { return store.GetBoolAppDataValueFromKey(key); });
}

int32_t SettingsAccess::TryGetInt(const std::string& key, int32_t fallback)
{
    return Guard("read", key, fallback, [&](AppStorageManager& store) { return store.GetIntAppDataValueFromKey(key); });
}

bool SettingsAccess::TrySave(const std::string& key, AppDataValue value)
{
    // The fallback false is what a failed save returns; true is reached only when `EditAppData`
    // did not throw.
    return Guard("saved", key, false, [&](AppStorageManager& store) {
        // Moving is sound because `Guard` calls the access at most once.
        store.EditAppData(key, std::move(value));
        return true;
    });
}

}
