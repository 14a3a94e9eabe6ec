#include "Scripts/Tools/Storage/KeychainHandler.h"

#include "Engine/Core/Debug.h"
#include "Scripts/Tools/Storage/AppData.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <stdexcept>

namespace Corvane::Scripts::Tools::Storage {

void KeychainHandler::Initialize(AppData& appData, const std::string& label)
{
    bool missing = false;
    Engine::Debug::Guarded("Could not initialise the secure value: {0}", [&] {
        missing = appData.hasTobeSavedInKeychain && !keychainService.DataExists(label);
    });
    if (missing)
        SaveData(appData, label);
    BaseAppStorageHandler::Initialize(appData, label);
}

void KeychainHandler::LoadAppData(AppData& appData, const std::string& label)
{
    if (appData.hasTobeSavedInKeychain) {
        Engine::Debug::Guarded("From Load APPDATA :: {0}", [&] {
            auto stored = keychainService.GetValue(label);
            if (!stored)
                throw std::runtime_error("no secure value under " + label);
            const std::string& type = appData.valueType;
            if (type == "bool") {
                std::string lower = *stored;
                std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
                appData.value = AppDataConvert::ParseBool(lower);
            } else if (type == "int") {
                appData.value = AppDataConvert::ParseInt(*stored);
            } else if (type == "float") {
                appData.value = AppDataConvert::ParseFloat(*stored);
            } else if (type == "string") {
                appData.value = *stored;
            } else if (type == "date") {
                appData.value = AppDataConvert::ParseDate(*stored);
            }
        });
    }
    BaseAppStorageHandler::LoadAppData(appData, label);
}

void KeychainHandler::SaveData(AppData& appData, const std::string& label)
{
    if (appData.hasTobeSavedInKeychain) {
        Engine::Debug::Guarded("Could not save the secure value: {0}", [&] {
            const std::string& type = appData.valueType;
            if (type == "bool")
                keychainService.SetValue(label, AppDataConvert::ToText(appData.value) == "True" ? "True" : "False");
            else if (type == "int")
                keychainService.SetValue(label, std::to_string(AppDataConvert::ToInt(appData.value)));
            else if (type == "float")
                keychainService.SetValue(label, AppDataConvert::FloatToText(AppDataConvert::ToFloat(appData.value)));
            else if (type == "string")
                keychainService.SetValue(label, AppDataConvert::ToText(appData.value));
            else if (type == "date") {
                appData.value = std::chrono::system_clock::now();
                keychainService.SetValue(label, AppDataConvert::DateToText(std::get<DateTime>(appData.value)));
            }
        });
    }
    BaseAppStorageHandler::SaveData(appData, label);
}

}
