/*
 * Carries web-flagged settings from a save to a PUT and tracks them until it is answered. A value
 * enters `configJson`, moves to `m_inFlight` when a request is launched, and then either leaves
 * for good on confirmation or returns to `configJson` on failure. After each of these steps the
 * union of both sets is written to the preferences, so a later run can pick up what was never
 * confirmed.
 */
#include "Scripts/Tools/Storage/WebServiceHandler.h"

#include "Engine/Core/Debug.h"
#include "Platform/Json/JsonParse.h"
#include "Scripts/Tools/Device/UserDeviceIdentifier.h"
#include "Scripts/Tools/Storage/AppData.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"
#include "Scripts/Tools/Storage/PlayerPrefService.h"

namespace Corvane::Scripts::Tools::Storage {

namespace {

// One launcher shared by all handlers. The local static is built on first use, so setting it does
// not depend on the initialisation order of globals.
WebServiceHandler::Launcher& LauncherSlot()
{
    static WebServiceHandler::Launcher launcher;
    return launcher;
}

// The key depends on the store's `bm`, and is left bare without a store. Reading and writing must
// happen under the same conditions, or the kept entry may not be found.
std::string PendingKey(const std::string& key)
{
    auto* store = AppStorageManager::instance.get();
    return (store ? AppData::GetLabelPrefix(store->bm) : std::string()) + key;
}

}

void WebServiceHandler::SetLauncher(Launcher launcher) { LauncherSlot() = std::move(launcher); }
bool WebServiceHandler::HasLauncher() { return static_cast<bool>(LauncherSlot()); }

void WebServiceHandler::SaveData(AppData& appData, const std::string& label)
{
    if (appData.hasTobeSavedInWebService) {
        Engine::Debug::Guarded("Could not collect the setting for the settings service: {0}", [&] {
            std::string text = AppDataConvert::ToText(appData.value);
            // These two labels are sent with a leading "#": "FF0000" goes out as "#FF0000". The
            // record itself keeps its value.
            if (label == "backgroundColor" || label == "fontColor")
                text = "#" + text;
            configJson[label] = text;
            // Kept before launching, so the value is already in the preferences if the launch
            // throws.
            KeepPending();
            if (HasLauncher())
                LaunchRequest();
        });
    }
    BaseAppStorageHandler::SaveData(appData, label);
}

// Needs a launcher: calling an empty `std::function` throws, and by then `configJson` has been
// emptied. Check `HasLauncher` first, as `SaveData` does.
void WebServiceHandler::LaunchRequest()
{
    auto* store = AppStorageManager::instance.get();
    Json payload = Json::object();
    payload["deviceId"] = Device::UserDeviceIdentifier::GetDeviceUUID();
    payload["mobile-app"] = store ? store->productName : std::string("Quilbo");
    // `dump()` makes "config" a string holding JSON text, not a nested object.
    payload["config"] = configJson.dump();
    // A newer value replaces an older one still in flight under the same key; the answer to the
    // older PUT then no longer matches it.
    for (auto& [key, value] : configJson.items())
        m_inFlight[key] = value;
    // Emptied before the launcher runs, so an answer arriving during that call finds the members
    // in `m_inFlight`.
    configJson = Json::object();
    // What was sent stays in the preferences until the PUT is answered (ConfirmSent / RestoreUnsent).
    KeepPending();
    LauncherSlot()(payload);
}

void WebServiceHandler::RestoreUnsent(const Json& config)
{
    if (!config.is_object())
        return;
    // A member comes back only while it is still the latest value sent: a value collected since, or sent since in
    // a later PUT, is newer and must not be overwritten by the failed one.
    Json restored = Json::object();
    for (auto& [key, value] : config.items()) {
        if (!m_inFlight.contains(key) || m_inFlight[key] != value)
            continue;
        m_inFlight.erase(key);
        // Example: "12" was sent and "14" collected since. The failed "12" leaves `m_inFlight` but
        // is not restored, and "14" waits for the next PUT.
        if (!configJson.contains(key))
            restored[key] = value;
    }
    for (auto& [key, value] : configJson.items())
        restored[key] = value;
    configJson = std::move(restored);
    KeepPending();
}

// Compares values as well as keys: if "12" is confirmed while "14" is in flight under the same
// key, "14" stays tracked until its own answer.
void WebServiceHandler::ConfirmSent(const Json& config)
{
    if (!config.is_object())
        return;
    for (auto& [key, value] : config.items()) {
        if (m_inFlight.contains(key) && m_inFlight[key] == value)
            m_inFlight.erase(key);
    }
    KeepPending();
}

// Failures are logged and swallowed here, so a preference that cannot be written does not stop a
// value from being sent. With nothing pending, an empty object replaces the old entry.
void WebServiceHandler::KeepPending()
{
    try {
        Json pending = m_inFlight;
        // Laid over the in-flight members, because a collected value is the newer one for its key.
        for (auto& [key, value] : configJson.items())
            pending[key] = value;
        PlayerPrefService prefs;
        prefs.SetString(PendingKey(pendingPreferenceKey), pending.dump());
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning("Could not keep the unsent settings: {0}", e.what());
    }
}

// Only fills `configJson` and launches nothing; the restored values leave with the next request.
// Absent, empty or unparsable text leaves everything unchanged.
void WebServiceHandler::LoadPendingFromPreferences()
{
    try {
        PlayerPrefService prefs;
        auto stored = prefs.GetString(PendingKey(pendingPreferenceKey));
        if (!stored || stored->empty())
            return;
        auto pending = Platform::JsonParse::TryParseObject(*stored);
        if (!pending)
            return;
        // What this run already collected or sent is newer than, or the same as, what the last run kept.
        for (auto& [key, value] : pending->items()) {
            if (!configJson.contains(key) && !m_inFlight.contains(key))
                configJson[key] = value;
        }
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning("Could not read the unsent settings: {0}", e.what());
    }
}

}
