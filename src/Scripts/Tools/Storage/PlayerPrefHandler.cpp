#include "Scripts/Tools/Storage/PlayerPrefHandler.h"

#include "Engine/Core/Debug.h"
#include "Scripts/Tools/Storage/AppData.h"

#include <chrono>
#include <stdexcept>

namespace Corvane::Scripts::Tools::Storage {

void PlayerPrefHandler::SaveMissing(AppData& appData, const std::string& label)
{
    if (appData.valueType == "date")
        appData.value = std::chrono::system_clock::now();
    SaveData(appData, label);
}

void PlayerPrefHandler::Initialize(AppData& appData, const std::string& label)
{
    bool missing = false;
    Engine::Debug::Guarded("Could not initialise the local preference: {0}", [&] {
        missing = appData.hasTobeSavedInPLayerPref && !playerPrefService.HasKey(label);
    });
    if (missing)
        SaveMissing(appData, label); // writes here, then down the rest of the chain
    BaseAppStorageHandler::Initialize(appData, label);
}

void PlayerPrefHandler::LoadAppData(AppData& appData, const std::string& label)
{
    if (appData.hasTobeSavedInPLayerPref) {
        bool missing = false;
        Engine::Debug::Guarded("From Load APPDATA :: {0}", [&] { missing = !playerPrefService.HasKey(label); });
        if (missing)
            SaveMissing(appData, label);
        Engine::Debug::Guarded("From Load APPDATA :: {0}", [&] {
            const std::string& type = appData.valueType;
            if (type == "bool") {
                bool parsed = false;
                bool ok = false;
                if (auto text = playerPrefService.GetString(label)) {
                    try {
                        parsed = AppDataConvert::ParseBool(*text);
                        ok = true;
                    } catch (const std::exception&) {
                    }
                }
                if (!ok) {
                    // An entry from an older version stored the flag as an integer: migrate it to text.
                    auto legacy = playerPrefService.GetInt(label);
                    if (!legacy)
                        throw std::runtime_error("no readable boolean under " + label);
                    parsed = *legacy != 0;
                    playerPrefService.DeleteKey(label);
                    playerPrefService.SetString(label, parsed ? "True" : "False");
                }
                appData.value = parsed;
            } else if (type == "int") {
                auto stored = playerPrefService.GetInt(label);
                if (!stored)
                    throw std::runtime_error("no integer under " + label);
                appData.value = static_cast<int32_t>(*stored);
            } else if (type == "float") {
                auto stored = playerPrefService.GetFloat(label);
                if (!stored)
                    throw std::runtime_error("no number under " + label);
                appData.value = *stored;
            } else if (type == "string") {
                auto stored = playerPrefService.GetString(label);
                if (!stored)
                    throw std::runtime_error("no text under " + label);
                appData.value = *stored;
            } else if (type == "date") {
                auto stored = playerPrefService.GetString(label);
                if (!stored)
                    throw std::runtime_error("no date under " + label);
                appData.value = AppDataConvert::ParseDate(*stored);
            }
        });
    }
    BaseAppStorageHandler::LoadAppData(appData, label);
}

void PlayerPrefHandler::SaveData(AppData& appData, const std::string& label)
{
    if (appData.hasTobeSavedInPLayerPref) {
        Engine::Debug::Guarded("Could not save the local preference: {0}", [&] {
            const std::string& type = appData.valueType;
            if (type == "bool")
                playerPrefService.SetString(label, AppDataConvert::ToText(appData.value) == "True" ? "True" : "False");
            else if (type == "int")
                playerPrefService.SetInt(label, AppDataConvert::ToInt(appData.value));
            else if (type == "float")
                playerPrefService.SetFloat(label, AppDataConvert::ParseFloat(AppDataConvert::FloatToText(AppDataConvert::ToFloat(appData.value))));
            else if (type == "string")
                playerPrefService.SetString(label, AppDataConvert::ToText(appData.value));
            else if (type == "date")
                playerPrefService.SetString(label, AppDataConvert::DateToText(AppDataConvert::ToDate(appData.value)));
            // "json" is written to no store.
        });
    }
    BaseAppStorageHandler::SaveData(appData, label);
}

}
