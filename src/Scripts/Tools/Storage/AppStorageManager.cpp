/*
 * Declares every setting with its default, fills the local stores at start, and then serves reads
 * and writes by key. A key is resolved by IndexOf to a record in allAppData; getters convert that
 * record's value on the way out, while edits replace it and, if they are to last, pass the record
 * down the storage chain under its prefixed key. Init has to run after construction and in its own
 * order: stores first, then loading, then unsent changes. Values from the settings service come in
 * through a separate merge that checks each member and changes memory only.
 */
#include "Scripts/Tools/Storage/AppStorageManager.h"

#include "Platform/Text/Ascii.h"

#include "Engine/Core/Debug.h"
#include "Platform/Http/UrlEncoding.h"
#include "Platform/Json/JsonParse.h"
#include "Scripts/Tools/Device/UserDeviceIdentifier.h"

#include <algorithm>
#include <stdexcept>

namespace Corvane::Scripts::Tools::Storage {

namespace {

// A function-local static is built on first use, so the requester can be set during start-up
// whatever the order of static initialisation, and before a manager exists. It stays empty until
// SetRemoteConfigRequester is called.
AppStorageManager::RemoteConfigRequester& RequesterSlot()
{
    static AppStorageManager::RemoteConfigRequester requester;
    return requester;
}

std::string RemoveAll(std::string text, const std::string& part)
{
    // An empty part is found at every position and erases nothing, so the loop would never end.
    // This is the usual case in Prod, whose prefix is empty.
    if (part.empty())
        return text;
    // The search goes on from the point of the erasure, so a match formed with characters before
    // it is kept: removing "ab" from "aabb" leaves "ab".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
    return text;
}

// Does the received value convert to the record's type? The merge skips (and logs) a member that does not. Only
// the top level is looked at, and nothing is copied: a nested value is refused before any walk over it, except a
// "json" record's object, whose depth the parser of the answer bounds.
void CheckConvertible(const AppData& record, const Json& value)
{
    // Null is refused for every type. Arrays and objects pass here only for a "json" record, and
    // the case below then refuses the arrays.
    if (value.is_null() || (!value.is_primitive() && record.type != AppDataType::Json))
        throw std::runtime_error("a JSON " + std::string(value.type_name()) + " is not a " + record.valueType);
    switch (record.type) {
    case AppDataType::Json:
        // Read back as an object by its getter.
        if (!value.is_object() && !(value.is_string() && Platform::JsonParse::TryParseObject(value.get_ref<const std::string&>())))
            throw std::runtime_error("the value is not a JSON object");
        return;
    // The converted results here and below are dropped; only the exception of a failed conversion
    // matters.
    case AppDataType::Int:
        AppDataConvert::ToInt(AppDataValue(value));
        return;
    case AppDataType::Float:
        AppDataConvert::ToFloat(AppDataValue(value));
        return;
    case AppDataType::Bool:
        // A JSON boolean needs no parsing. Other values go through their text, so the string
        // "true" passes while the number 1 becomes "1" and is refused.
        if (!value.is_boolean())
            AppDataConvert::ParseBool(AppDataConvert::ToText(AppDataValue(value)));
        return;
    case AppDataType::Date:
        AppDataConvert::ToDate(AppDataValue(value));
        return;
    // Anything that got past the first check has a text form, so the number 12 is accepted and
    // later read as "12".
    case AppDataType::String:
        return;
    }
}

// A setting's text read as a JSON object, through the bounded parser: the text may have come from the service.
Json ParseObjectSetting(const std::string& key, const std::string& text)
{
    auto parsed = Platform::JsonParse::TryParseObject(text);
    if (!parsed)
        throw std::runtime_error("the setting " + key + " is not a JSON object");
    return std::move(*parsed);
}

}

// Builds the records in memory with their defaults and touches no store. A label must differ from
// the others by more than letter case, because lookups ignore case and stop at the first match.
AppStorageManager::AppStorageManager()
{
    // The three flags are, in order, local preferences, secure store and settings service. Default
    // texts are wrapped in std::string because a bare literal could convert to more than one
    // alternative of the variant.
    auto add = [this](std::string label, std::string type, AppDataValue value, bool p, bool k, bool w) {
        allAppData.emplace_back(std::move(label), std::move(type), std::move(value), p, k, w);
    };
    const bool P = true, K = true, W = true, no = false;
    add("isAnalyticsReady", "bool", false, no, no, no);
    add("actualFontScript", "string", std::string("fontID"), no, no, no);
    add("targetLanguageFilter", "string", std::string(""), no, no, no);
    add("wordSelectedForAudio", "int", int32_t(-1), no, no, no);
    add("isLoadingAssetBundle", "bool", false, no, no, no);
    add("canForceMeshUpdate", "bool", true, no, no, no);
    add("needForceMeshUpdate", "bool", false, no, no, no);
    add("needForceMeshUpdateForLang", "bool", false, no, no, no);
    add("textToUseOnTutorialResultScreen", "string", std::string(""), no, no, no);
    add("languageFontToDownload", "string", std::string(""), P, no, no);
    add("lastAction", "string", std::string(""), P, no, no);
    add("confusion", "string", std::string(""), P, no, no);
    add("absoluteURL", "string", std::string(""), P, no, no);
    add("backgroundColor", "string", std::string("FFFFFF"), P, no, W);
    add("applicationVersion", "string", std::string(""), P, no, no);
    add("language", "string", std::string("French"), P, no, no);
    add("HandWrittenMode", "bool", false, P, no, no);
    add("customBackgroundForExportEnabled", "bool", false, P, no, no);
    add("backgroundIsDark", "bool", false, P, no, no);
    add("gradientColorEnabled", "bool", false, P, no, no);
    add("gradientColorName", "string", std::string(""), P, no, no);
    add("resultFromClipboard", "bool", false, P, no, no);
    add("saveImageToGallery", "bool", false, P, no, no);
    add("targetLanguageCode", "string", std::string("auto"), P, no, no);
    add("targetLanguageCompleteName", "string", std::string("auto"), P, no, no);
    add("sourceLanguageCode", "string", std::string("auto"), P, no, no);
    add("autoTranslate", "bool", false, P, no, no);
    add("autoSpeak", "bool", false, P, no, no);
    add("speechVoiceGender", "string", std::string("Male"), P, no, no);
    // Kept as JSON text and parsed on each read. The "default" member is what the two-key getter
    // falls back on, so a jsonKey not yet stored gives -1.
    add("speechVoiceID", "json", std::string(R"({"default":-1})"), P, no, no);
    add("voiceSpeed", "int", int32_t(2), P, no, no);
    add("isFirstTimeOnApp", "bool", true, P, no, no);
    add("hasAcceptedCGU", "bool", false, P, no, no);
    // Each of these keys gets the same record: an int starting at 0, kept in all three stores.
    for (const char* fontKey : { "fontID", "JapnFontID", "DisplayFontID", "ArabFontID", "DevanagariFontID", "EthiopicFontID",
             "ArmenianFontID", "BengaliFontID", "SCFontID", "TCFontID", "KoreanFontID", "GeorgianFontID", "GujaratiFontID",
             "HebrewFontID", "KannadaFontID", "MalayalamFontID", "GurmukhiFontID", "SinhalaFontID", "TamilFontID",
             "TeluguFontID", "ThaiFontID", "LaoFontID", "KhmerFontID" })
        add(fontKey, "int", int32_t(0), P, K, W);
    add("fontColor", "string", std::string("000000"), P, K, W);
    add("fontSize", "int", int32_t(30), P, K, W);
    add("charSpacing", "int", int32_t(50), P, K, W);
    add("wordSpacing", "int", int32_t(50), P, K, W);
    add("lineSpacing", "int", int32_t(50), P, K, W);
    add("firstTimePageStep", "int", int32_t(0), P, no, no);
    add("askForRatingCount", "int", int32_t(0), P, no, no);
    add("askForRating", "bool", true, P, no, no);
    add("expectAudioRelaunch", "bool", false, P, no, no);
    add("deviceUUID", "string", std::string(""), P, K, W);
    add("agentIndex", "int", int32_t(0), P, no, no);
    add("AiUsingMistral", "bool", true, P, no, no);
    add("AiStreamingMode", "bool", true, P, no, no);
    add("AiTokenControl", "bool", false, P, no, no);
}

void AppStorageManager::SetRemoteConfigRequester(RemoteConfigRequester requester) { RequesterSlot() = std::move(requester); }

// The stores must be filled before LoadAllData reads them, and the pending changes are loaded
// before configJson is tested for something to send.
void AppStorageManager::Init()
{
    instance.Set(this);
    InitializePrefsAndKeychain();
    LoadAllData();
    auto& web = appStorageChain.webServiceHandler;
    web.LoadPendingFromPreferences();
    // What an earlier run could not send leaves now, queued ahead of the request for the service's copy, so that
    // the copy it answers with already holds the reader's newer values.
    if (!web.configJson.empty() && WebServiceHandler::HasLauncher()) {
        // A failed send is logged and does not stop the start.
        try {
            web.LaunchRequest();
        } catch (const std::exception& e) {
            Engine::Debug::LogError("Could not send the unsent settings -> {0}", e.what());
        }
    }
}

// A single record found in either local store is enough to make this a later start. Keys carry the
// build mode's prefix, so each mode has a first start of its own.
bool AppStorageManager::IsFirstStart() const
{
    return std::none_of(allAppData.begin(), allAppData.end(), [this](const AppData& record) {
        const std::string key = KeyOf(record);
        return appStorageChain.playerPrefHandler.Holds(record, key) || appStorageChain.keychainHandler.Holds(record, key);
    });
}

void AppStorageManager::InitializePrefsAndKeychain()
{
    // The defaults go to the settings service on a true first start only. Otherwise the service holds the
    // reader's values, and a local store that lost its records (damaged, emptied) must not overwrite them there.
    bool firstStart = false;
    // Has to be asked before the loop, which writes missing records and would make every start
    // look like a later one. If the question itself fails, firstStart stays false and no defaults
    // are sent.
    Engine::Debug::Guarded("Could not tell a first start from a later one: {0}", [&] { firstStart = IsFirstStart(); });
    // Each record in its own guard: one failing record never keeps the others from their stores.
    for (auto& record : allAppData) {
        try {
            const std::string key = KeyOf(record);
            appStorageChain.chain->Initialize(record, key);
            if (firstStart)
                appStorageChain.webServiceHandler.SaveData(record, key);
        } catch (const std::exception& e) {
            Engine::Debug::LogError("Could not initialise {0} -> {1}", record.label, e.what());
        }
    }
}

// A record that fails to load is logged, and the loop goes on with the next one.
void AppStorageManager::LoadAllData()
{
    for (auto& record : allAppData) {
        try {
            LoadAppData(record);
        } catch (const std::exception& e) {
            Engine::Debug::LogError("From Load APPDATA :: {0}", e.what());
        }
    }
}

// Both sides lose the prefix and are lower-cased, so in Local mode "local-fontSize" and "FONTSIZE"
// find the same record. The prefix is removed before lower-casing and must therefore be spelled
// exactly: "LOCAL-fontSize" is not found.
size_t AppStorageManager::IndexOf(const std::string& key) const
{
    const std::string prefix = AppData::GetLabelPrefix(bm);
    const std::string wanted = Platform::Ascii::ToLower(RemoveAll(key, prefix));
    for (size_t i = 0; i < allAppData.size(); ++i) {
        if (Platform::Ascii::ToLower(RemoveAll(allAppData[i].label, prefix)) == wanted)
            return i;
    }
    throw std::runtime_error("No data found with key : " + key);
}

// The reference points into allAppData and is valid only until that vector grows or is reassigned.
AppData& AppStorageManager::FindAppData(const std::string& key) { return allAppData[IndexOf(key)]; }

std::string AppStorageManager::GetStringAppDataValueFromKey(const std::string& key) { return AppDataConvert::ToText(FindAppData(key).value); }
int32_t AppStorageManager::GetIntAppDataValueFromKey(const std::string& key) { return AppDataConvert::ToInt(FindAppData(key).value); }

float AppStorageManager::GetFloatAppDataValueFromKey(const std::string& key)
{
    // Through the invariant text and back, as the stores keep it.
    return AppDataConvert::ParseFloat(AppDataConvert::FloatToText(AppDataConvert::ToFloat(FindAppData(key).value)));
}

// Only the exact text "True" reads as true; another value gives false without an error, so an int
// 1, whose text is "1", reads as false. An unknown key still throws.
bool AppStorageManager::GetBoolAppDataValueFromKey(const std::string& key) { return GetStringAppDataValueFromKey(key) == "True"; }
// Always goes through the text form, so even a value held as a date comes back in whole seconds.
DateTime AppStorageManager::GetDateAppDataValueFromKey(const std::string& key) { return AppDataConvert::ParseDate(GetStringAppDataValueFromKey(key)); }

Json AppStorageManager::GetJsonAppDataValueFromKey(const std::string& key) { return ParseObjectSetting(key, GetStringAppDataValueFromKey(key)); }

// With {"default":-1,"French":4} the jsonKey "French" gives 4 and "German" gives -1. When neither
// the jsonKey nor "default" is there, the result is a null JSON value.
Json AppStorageManager::GetJsonAppDataValueFromKey(const std::string& key, const std::string& jsonKey)
{
    Json object = GetJsonAppDataValueFromKey(key);
    if (object.contains(jsonKey))
        return object[jsonKey];
    return object.contains("default") ? object["default"] : Json();
}

// The key is looked up first, so an unknown one throws before anything changes. The value is not
// compared with the record's declared type; a mismatch shows when a getter converts it. The
// returned index spares EditAppData a second search.
size_t AppStorageManager::UpdateAppDataList(const std::string& key, AppDataValue value)
{
    size_t index = IndexOf(key);
    allAppData[index].value = std::move(value);
    return index;
}

// Memory is changed before the stores, so if saving throws, the new value is still the one the
// getters return.
void AppStorageManager::EditAppData(const std::string& key, AppDataValue value)
{
    size_t index = UpdateAppDataList(key, std::move(value));
    SaveAppData(allAppData[index]);
}

// The object is parsed, changed as a copy and written back as text, so a setting that is not a
// JSON object throws with its record untouched. Adding "French" with 4 to {"default":-1} stores
// {"default":-1,"French":4}.
void AppStorageManager::EditJsonAppData(const std::string& key, const std::string& jsonKey, const Json& jsonValue)
{
    AppData& record = FindAppData(key);
    Json object = ParseObjectSetting(key, AppDataConvert::ToText(record.value));
    object[jsonKey] = jsonValue;
    record.value = object.dump();
    SaveAppData(record);
}

// Stores see the full key, such as "testing-fontSize", while the record keeps its bare label.
void AppStorageManager::SaveAppData(AppData& appData) { appStorageChain.chain->SaveData(appData, KeyOf(appData)); }
// Despite its wide name, this puts back one setting, the word selected for audio, to its declared
// default of -1.
void AppStorageManager::ResetAppData() { EditAppData("wordSelectedForAudio", int32_t(-1)); }
void AppStorageManager::LoadAppData(AppData& appData) { appStorageChain.chain->LoadAppData(appData, KeyOf(appData)); }
void AppStorageManager::SaveDataTo(const std::string& label) { SaveAppData(FindAppData(label)); }
void AppStorageManager::LoadForKey(const std::string& label) { LoadAppData(FindAppData(label)); }

// Only hands the path to the requester; a received copy is merged by EditAppDataFromWebService.
// The device identifier is escaped so that it stays a single path segment.
void AppStorageManager::InitializeConfigFromWebService()
{
    if (!RequesterSlot())
        throw std::runtime_error("no request queue for the settings service");
    RequesterSlot()("/config-storage/" + Platform::UrlEncoding::Escape(Device::UserDeviceIdentifier::GetDeviceUUID()) + "/Quilbo");
}

// Merges into memory and saves to no store. Members are handled one by one, so an unknown name or
// an unfit value is logged and skipped while the rest still merge; a config that is not an object
// is ignored.
void AppStorageManager::EditAppDataFromWebService(const Json& config)
{
    if (!config.is_object())
        return;
    for (auto& [memberName, memberValue] : config.items()) {
        try {
            // With underscores dropped and letter case ignored by the lookup, "font_size" finds
            // fontSize.
            std::string name = RemoveAll(memberName, "_");
            AppData& record = FindAppData(name);
            // Checked where it lies; copied only once it fits.
            CheckConvertible(record, memberValue);
            // The record now holds the JSON value itself, whatever its declared type; the getters
            // convert it when it is read.
            AppDataValue value(memberValue);
            // Colours are kept without the hash sign, as in the defaults: "#FF0000" becomes
            // "FF0000".
            if ((memberName == "backgroundColor" || memberName == "fontColor") && memberValue.is_string()) {
                std::string text = memberValue.get<std::string>();
                std::erase(text, '#');
                value = Json(std::move(text));
            }
            UpdateAppDataList(name, std::move(value));
        } catch (const std::exception& e) {
            Engine::Debug::LogError("Could not merge the setting {0} from the settings service -> {1}", memberName, e.what());
        }
    }
}

}
