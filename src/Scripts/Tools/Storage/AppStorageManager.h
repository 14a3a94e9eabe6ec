#pragma once
// The settings store: every setting is a declared record, read by key through typed getters and written in memory
// only (UpdateAppDataList) or in memory and in every store the record names (EditAppData).
//
// Keys are matched ignoring letter case and the build mode's prefix; a key no record bears raises
// std::runtime_error("No data found with key : " + key); SettingsAccess is the guarded way in. Main thread only.
//
// Init fills each local store's missing records from the other local store (the default only when neither holds
// one) and writes each store alone; the defaults are collected for the settings service only on a true first
// start, when no local store holds any record, so a damaged or emptied store never overwrites the reader's values.

#include "Engine/Core/Component.h"
#include "Scripts/Tools/Storage/AppData.h"
#include "Scripts/Tools/Storage/AppStorageChain.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace Corvane::Scripts::Tools::Storage {

class AppStorageManager : public Engine::Component {
public:
    static inline Engine::StaticInstance<AppStorageManager> instance;

    AppStorageManager();

    void Init();

    std::string GetStringAppDataValueFromKey(const std::string& key);
    int32_t GetIntAppDataValueFromKey(const std::string& key);
    float GetFloatAppDataValueFromKey(const std::string& key);
    bool GetBoolAppDataValueFromKey(const std::string& key);
    DateTime GetDateAppDataValueFromKey(const std::string& key);
    Json GetJsonAppDataValueFromKey(const std::string& key);
    Json GetJsonAppDataValueFromKey(const std::string& key, const std::string& jsonKey);

    size_t UpdateAppDataList(const std::string& key, AppDataValue value);
    // Text literals are texts, never bools.
    template<size_t N>
    size_t UpdateAppDataList(const std::string& key, const char (&value)[N]) { return UpdateAppDataList(key, AppDataValue(std::string(value))); }
    void EditAppData(const std::string& key, AppDataValue value);
    template<size_t N>
    void EditAppData(const std::string& key, const char (&value)[N]) { EditAppData(key, AppDataValue(std::string(value))); }
    void EditJsonAppData(const std::string& key, const std::string& jsonKey, const Json& jsonValue);
    void SaveAppData(AppData& appData);
    void ResetAppData();
    void LoadAppData(AppData& appData);
    void SaveDataTo(const std::string& label);
    void LoadForKey(const std::string& label);

    void InitializeConfigFromWebService();
    void EditAppDataFromWebService(const Json& config);

    void InitializePrefsAndKeychain();
    void LoadAllData();

    AppData& FindAppData(const std::string& key);
    std::string KeyOf(const AppData& appData) const { return AppData::GetLabelPrefix(bm) + appData.label; }

    // How the store asks the settings service for its copy: set by the request layer with the path under the
    // service's base address ("/config-storage/" + id + "/Quilbo"). Without it the remote step fails.
    using RemoteConfigRequester = std::function<void(const std::string& path)>;
    static void SetRemoteConfigRequester(RemoteConfigRequester requester);

    BuildModeEnum bm = BuildModeEnum::Prod;
    std::string productName = "Quilbo";
    AppStorageChain appStorageChain;
    std::vector<AppData> allAppData;
    // What SettingsAccess has logged in this store's life ("read fontSize"), so that each failure shows once.
    std::set<std::string> reportedSettingFailures;

private:
    // No local store holds any record yet.
    bool IsFirstStart() const;
    size_t IndexOf(const std::string& key) const;
};

}
