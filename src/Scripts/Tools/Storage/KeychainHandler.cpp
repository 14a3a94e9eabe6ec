/*
 * Moves flagged records between memory and the secure store as text, converting by the record's
 * type. Each operation first asks whether the store may be used, does its own work inside a guard,
 * and then forwards through the base class whether or not that work succeeded. Initialising
 * differs: its write waits until the later links have run. The reading and writing helpers share
 * one text form per type, so a change to one needs the matching change in the other.
 */
#include "Scripts/Tools/Storage/KeychainHandler.h"

#include "Platform/Text/Ascii.h"

#include "Engine/Core/Debug.h"
#include "Scripts/Tools/Storage/AppData.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <stdexcept>

namespace Corvane::Scripts::Tools::Storage {

// Checks the flag and the store directly instead of calling `Uses`, so asking never logs. Json
// records are refused because they are never written here.
bool KeychainHandler::Holds(const AppData& appData, const std::string& label) const
{
    return appData.hasTobeSavedInKeychain && appData.type != AppDataType::Json && keychainService.IsUsable()
        && keychainService.DataExists(label);
}

// Gate for the three operations. An unflagged record returns before the store is asked, so it can
// never trigger the unusable-store message.
bool KeychainHandler::Uses(const AppData& appData)
{
    if (!appData.hasTobeSavedInKeychain)
        return false;
    if (keychainService.IsUsable())
        return true;
    // The flag lives in the handler, so a whole run of records over a refused store logs one error
    // rather than one per record.
    if (!m_reportedUnusable) {
        m_reportedUnusable = true;
        Engine::Debug::LogError("The secure store cannot be used; its settings are left as they are and come from the other stores");
    }
    return false;
}

void KeychainHandler::Initialize(AppData& appData, const std::string& label)
{
    bool missing = false;
    if (Uses(appData)) {
        Engine::Debug::Guarded("Could not initialise the secure value: {0}", [&] {
            // `missing` turns true only after a lookup that completed. If the lookup or the read
            // throws, it stays false and the write below is skipped, so an entry that could not be
            // read is not overwritten. An entry holding empty text counts as missing.
            missing = !keychainService.DataExists(label);
            if (!missing)
                ReadStored(appData, label);
        });
    }
    // Must run between the read and the write: the later links may still change the record's
    // value.
    BaseAppStorageHandler::Initialize(appData, label);
    if (missing)
        Engine::Debug::Guarded("Could not initialise the secure value: {0}", [&] { WriteHere(appData, label); });
}

void KeychainHandler::LoadAppData(AppData& appData, const std::string& label)
{
    if (Uses(appData))
        Engine::Debug::Guarded("From Load APPDATA :: {0}", [&] { ReadStored(appData, label); });
    BaseAppStorageHandler::LoadAppData(appData, label);
}

void KeychainHandler::SaveData(AppData& appData, const std::string& label)
{
    if (Uses(appData))
        Engine::Debug::Guarded("Could not save the secure value: {0}", [&] { WriteHere(appData, label); });
    BaseAppStorageHandler::SaveData(appData, label);
}

void KeychainHandler::ReadStored(AppData& appData, const std::string& label) const
{
    auto stored = keychainService.GetValue(label);
    // Throwing leaves `appData.value` as it was; the caller's guard logs the message.
    if (!stored)
        throw std::runtime_error("no secure value under " + label);
    switch (appData.type) {
    case AppDataType::Bool: {
        // Lower-cased first, so the "True" that `WriteHere` stores reaches the parser as "true".
        appData.value = AppDataConvert::ParseBool(Platform::Ascii::ToLower(*stored));
        return;
    }
    case AppDataType::Int:
        appData.value = AppDataConvert::ParseInt(*stored);
        return;
    case AppDataType::Float:
        appData.value = AppDataConvert::ParseFloat(*stored);
        return;
    case AppDataType::String:
        appData.value = *stored;
        return;
    case AppDataType::Date:
        appData.value = AppDataConvert::ParseDate(*stored);
        return;
    case AppDataType::Json:
        return; // stored nowhere
    }
}

void KeychainHandler::WriteHere(AppData& appData, const std::string& label)
{
    switch (appData.type) {
    case AppDataType::Bool:
        // Only the exact text "True" is stored as true; every other text becomes "False", so the
        // store holds one of two spellings.
        keychainService.SetValue(label, AppDataConvert::ToText(appData.value) == "True" ? "True" : "False");
        return;
    case AppDataType::Int:
        keychainService.SetValue(label, std::to_string(AppDataConvert::ToInt(appData.value)));
        return;
    case AppDataType::Float:
        keychainService.SetValue(label, AppDataConvert::FloatToText(AppDataConvert::ToFloat(appData.value)));
        return;
    case AppDataType::String:
        keychainService.SetValue(label, AppDataConvert::ToText(appData.value));
        return;
    case AppDataType::Date:
        appData.value = std::chrono::system_clock::now();
        keychainService.SetValue(label, AppDataConvert::DateToText(std::get<DateTime>(appData.value)));
        return;
    case AppDataType::Json:
        return; // stored nowhere
    }
}

}
