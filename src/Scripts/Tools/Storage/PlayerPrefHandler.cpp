/*
 * Moves flagged records between memory and the local preferences, using native integers and floats
 * where the type has them and text for booleans, texts and dates. Reads and writes run in guards,
 * and forwarding to the next link follows even when they fail. Initialising reads first, forwards,
 * and writes a missing entry last; loading can still fill an entry that initialising failed to
 * write. Reading may also rewrite an entry, because booleans kept as integers are converted on the
 * way.
 */
#include "Scripts/Tools/Storage/PlayerPrefHandler.h"

#include "Engine/Core/Debug.h"
#include "Scripts/Tools/Storage/AppData.h"

#include <chrono>
#include <stdexcept>

namespace Corvane::Scripts::Tools::Storage {

// The key alone decides: an entry with empty text counts as held here, unlike in the secure-store
// link.
bool PlayerPrefHandler::Holds(const AppData& appData, const std::string& label) const
{
    return appData.hasTobeSavedInPLayerPref && appData.type != AppDataType::Json && playerPrefService.HasKey(label);
}

void PlayerPrefHandler::Initialize(AppData& appData, const std::string& label)
{
    bool missing = false;
    if (appData.hasTobeSavedInPLayerPref) {
        Engine::Debug::Guarded("Could not initialise the local preference: {0}", [&] {
            // Set before the read, so an entry that exists but cannot be read leaves `missing`
            // false and is not overwritten by the write below.
            missing = !playerPrefService.HasKey(label);
            // A date with no entry starts at the current time. This happens before forwarding, so
            // a later link that holds a date can still replace it.
            if (!missing)
                ReadStored(appData, label);
            else if (appData.type == AppDataType::Date)
                appData.value = std::chrono::system_clock::now();
        });
    }
    // Forwarding comes before the write so that a missing entry is not filled with a value the
    // later links are about to replace.
    BaseAppStorageHandler::Initialize(appData, label);
    if (missing)
        Engine::Debug::Guarded("Could not initialise the local preference: {0}", [&] { WriteHere(appData, label); });
}

void PlayerPrefHandler::LoadAppData(AppData& appData, const std::string& label)
{
    if (appData.hasTobeSavedInPLayerPref) {
        Engine::Debug::Guarded("From Load APPDATA :: {0}", [&] {
            // Only when initialising could not write it; this store alone, as there.
            if (!playerPrefService.HasKey(label))
                WriteHere(appData, label);
            // Also runs right after a write, so memory ends up with the value in its stored form.
            // If the write throws, this read is skipped and the value in memory stays.
            ReadStored(appData, label);
        });
    }
    BaseAppStorageHandler::LoadAppData(appData, label);
}

void PlayerPrefHandler::SaveData(AppData& appData, const std::string& label)
{
    if (appData.hasTobeSavedInPLayerPref)
        Engine::Debug::Guarded("Could not save the local preference: {0}", [&] { WriteHere(appData, label); });
    BaseAppStorageHandler::SaveData(appData, label);
}

// Sets `appData.value` only after a successful read, so a throw leaves the previous value in
// place.
void PlayerPrefHandler::ReadStored(AppData& appData, const std::string& label)
{
    switch (appData.type) {
    case AppDataType::Bool: {
        // Text is tried first. Text that does not parse as a boolean is not an error yet: the
        // empty catch lets control fall through to the integer form.
        if (auto text = playerPrefService.GetString(label)) {
            try {
                appData.value = AppDataConvert::ParseBool(*text);
                return;
            } catch (const std::exception&) {
            }
        }
        // An entry from an older version stored the flag as an integer: migrate it to text.
        auto legacy = playerPrefService.GetInt(label);
        if (!legacy)
            throw std::runtime_error("no readable boolean under " + label);
        // Any non-zero integer counts as true: 1 is rewritten as "True" and 0 as "False", so the
        // next read succeeds on the text path.
        const bool parsed = *legacy != 0;
        playerPrefService.DeleteKey(label);
        playerPrefService.SetString(label, parsed ? "True" : "False");
        appData.value = parsed;
        return;
    }
    case AppDataType::Int: {
        auto stored = playerPrefService.GetInt(label);
        if (!stored)
            throw std::runtime_error("no integer under " + label);
        appData.value = static_cast<int32_t>(*stored);
        return;
    }
    case AppDataType::Float: {
        auto stored = playerPrefService.GetFloat(label);
        if (!stored)
            throw std::runtime_error("no number under " + label);
        appData.value = *stored;
        return;
    }
    case AppDataType::String: {
        auto stored = playerPrefService.GetString(label);
        if (!stored)
            throw std::runtime_error("no text under " + label);
        appData.value = *stored;
        return;
    }
    case AppDataType::Date: {
        auto stored = playerPrefService.GetString(label);
        if (!stored)
            throw std::runtime_error("no date under " + label);
        appData.value = AppDataConvert::ParseDate(*stored);
        return;
    }
    case AppDataType::Json:
        return; // stored nowhere
    }
}

// Takes the record as const: writing here never changes the value in memory. Json records write
// nothing and raise nothing.
void PlayerPrefHandler::WriteHere(const AppData& appData, const std::string& label)
{
    switch (appData.type) {
    case AppDataType::Bool:
        // Any text other than "True" is stored as "False", so the reader meets only these two
        // spellings.
        playerPrefService.SetString(label, AppDataConvert::ToText(appData.value) == "True" ? "True" : "False");
        return;
    case AppDataType::Int:
        playerPrefService.SetInt(label, AppDataConvert::ToInt(appData.value));
        return;
    case AppDataType::Float:
        // The detour through text stores the number that the text form stands for, the same one
        // the secure-store link gets when it parses its own text back.
        playerPrefService.SetFloat(label, AppDataConvert::ParseFloat(AppDataConvert::FloatToText(AppDataConvert::ToFloat(appData.value))));
        return;
    case AppDataType::String:
        playerPrefService.SetString(label, AppDataConvert::ToText(appData.value));
        return;
    case AppDataType::Date:
        // Stored as text because the preferences wrapper has no date type; `ReadStored` parses it
        // back with `ParseDate`.
        playerPrefService.SetString(label, AppDataConvert::DateToText(AppDataConvert::ToDate(appData.value)));
        return;
    case AppDataType::Json:
        return; // stored nowhere
    }
}

}
