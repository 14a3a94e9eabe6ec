/*
 * Checks the settings store, which keeps its records in memory and passes them on to the local
 * preferences, the secure store and the web service. The fixture replaces the service by a
 * launcher that collects each payload, so a test edits or merges records and then compares memory,
 * both local stores and what was sent. A restart is played by destroying the store's object,
 * stepping a frame so that it is really gone, and calling Start again on the same platform
 * services. The launcher, the remote-config requester and the services are static, so every
 * fixture test begins and ends by resetting them.
 */
#include "Platform/Folders/TemporaryFolders.h"
#include "Platform/Preferences/MemoryPreferences.h"
#include "Platform/Preferences/SqlitePreferences.h"
#include "Platform/SecureStore/FileSecureStore.h"
#include "Platform/SecureStore/MemorySecureStore.h"
#include "Platform/Services/PlatformServices.h"
#include "Scripts/Tools/Device/UserDeviceIdentifier.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"
#include "Support/FrameDriver.h"
#include "Support/LogCapture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Corvane::Scripts::Tools::Storage;
using Corvane::Scripts::Tools::Device::UserDeviceIdentifier;

namespace {

struct StorageTest : testing::Test {
    Tests::FrameDriver driver;
    // Payloads in the order they were launched. Nothing here confirms or returns them, so a test
    // that cares how a PUT ends calls ConfirmSent or RestoreUnsent itself.
    std::vector<Json> launched;

    void SetUp() override
    {
        Platform::PlatformServices::Reset();
        // Installed before any Start, because a first start already sends its defaults during
        // Init.
        WebServiceHandler::SetLauncher([this](const Json& payload) { launched.push_back(payload); });
    }
    void TearDown() override
    {
        // The launcher's lambda holds this fixture's address and must not outlive it.
        WebServiceHandler::SetLauncher(nullptr);
        AppStorageManager::SetRemoteConfigRequester(nullptr);
        Platform::PlatformServices::Reset();
    }

    // Returns a store that belongs to its game object: the pointer is no longer valid once that
    // object has been destroyed and a frame has run.
    AppStorageManager* Start(BuildModeEnum mode = BuildModeEnum::Prod, const std::string& deviceId = "device-1")
    {
        auto* object = Engine::GameObject::Create("Storage");
        auto* store = object->AddComponent<AppStorageManager>();
        // The mode and the identifier come before Init, which uses the mode for the key prefix and
        // writes the identifier to the stores along with the other records.
        store->bm = mode;
        store->UpdateAppDataList("deviceUUID", deviceId);
        store->Init();
        return store;
    }

    // Members of every PUT so far, merged in order (the queue merges queued PUTs the same way).
    Json MergedConfig() const
    {
        // The "config" member is itself JSON written as text, so it needs a second parse. Later
        // payloads overwrite earlier ones, which leaves the last value sent for each key.
        Json merged = Json::object();
        for (auto& payload : launched) {
            Json config = Json::parse(payload["config"].get<std::string>());
            for (auto& [k, v] : config.items())
                merged[k] = v;
        }
        return merged;
    }
};

}

TEST_F(StorageTest, FirstStartInProdWritesEveryDefaultToItsStores)
{
    auto* store = Start();
    auto& prefs = Platform::PlatformServices::Preferences();
    auto& secure = Platform::PlatformServices::SecureStore();
    for (auto& record : store->allAppData) {
        // Records of the json type are left out of the preferences even when they are flagged for
        // them. The comparison below works both ways, so a key that should not be there fails as
        // well.
        const bool stored = record.hasTobeSavedInPLayerPref && record.type != AppDataType::Json;
        EXPECT_EQ(prefs.HasKey(record.label), stored) << record.label;
        EXPECT_EQ(secure.Exists(record.label), record.hasTobeSavedInKeychain) << record.label;
    }
    EXPECT_EQ(prefs.GetString("isFirstTimeOnApp"), "True");
    // The preferences hold a real integer, while the secure store holds only text, so the same
    // size reads as 30 in one and "30" in the other.
    EXPECT_EQ(prefs.GetInt("fontSize"), 30);
    EXPECT_EQ(secure.Get("fontSize"), "30");
    EXPECT_EQ(secure.Get("deviceUUID"), "device-1");

    ASSERT_FALSE(launched.empty());
    EXPECT_EQ(launched.front()["deviceId"], "device-1");
    EXPECT_EQ(launched.front()["mobile-app"], "Quilbo");
    Json config = MergedConfig();
    // Colours get a leading # only on their way to the service; in the store the same value is
    // "FFFFFF".
    EXPECT_EQ(config["backgroundColor"], "#FFFFFF");
    EXPECT_EQ(config["fontColor"], "#000000");
    EXPECT_EQ(config["deviceUUID"], "device-1");
    EXPECT_EQ(config["fontSize"], "30");
    size_t webFlagged = 0;
    // Each flag adds 0 or 1. Comparing the total with the number of members catches both a flagged
    // record that was not sent and an unflagged one that was.
    for (auto& record : store->allAppData)
        webFlagged += record.hasTobeSavedInWebService;
    EXPECT_EQ(config.size(), webFlagged);
}

TEST_F(StorageTest, TestingBuildPrefixesKeysAndUsesTheZeroIdentifier)
{
    auto* store = Start(BuildModeEnum::Testing);
    auto& prefs = Platform::PlatformServices::Preferences();
    EXPECT_TRUE(prefs.HasKey("testing-fontSize"));
    EXPECT_FALSE(prefs.HasKey("fontSize"));
    // Holds although Start passed "device-1": a Testing build ignores the given identifier.
    EXPECT_EQ(UserDeviceIdentifier::GetDeviceUUID(), "00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(MergedConfig()["testing-fontColor"], "000000"); // the colour mark goes only on the plain key
    // The key is accepted with the prefix and in any case, but the value is written under the
    // declared spelling, so no second preference appears.
    store->EditAppData("testing-FONTSIZE", int32_t(44));
    EXPECT_EQ(prefs.GetInt("testing-fontSize"), 44);
    EXPECT_EQ(store->GetIntAppDataValueFromKey("fontsize"), 44);
}

TEST_F(StorageTest, LookupIgnoresCaseAndRaisesOnUnknownKeys)
{
    auto* store = Start();
    EXPECT_EQ(store->GetStringAppDataValueFromKey("BACKGROUNDCOLOR"), "FFFFFF");
    EXPECT_THROW(store->GetStringAppDataValueFromKey("testing-backgroundColor"), std::runtime_error); // Prod has no prefix
    // Written as try and catch so that the message can be compared; it repeats the key as the
    // caller spelled it.
    try {
        store->GetIntAppDataValueFromKey("noSuchKey");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "No data found with key : noSuchKey");
    }
}

TEST_F(StorageTest, TypedGettersConvertAsStored)
{
    auto* store = Start();
    store->UpdateAppDataList("autoSpeak", "true");
    EXPECT_FALSE(store->GetBoolAppDataValueFromKey("autoSpeak")); // only "True" is true
    // A JSON boolean is taken by its value and does not depend on the spelling, unlike the text
    // "true" above.
    store->UpdateAppDataList("autoSpeak", Json(true));
    EXPECT_TRUE(store->GetBoolAppDataValueFromKey("autoSpeak"));
    store->UpdateAppDataList("wordSelectedForAudio", 0); // an integer, not a text
    EXPECT_EQ(store->GetStringAppDataValueFromKey("wordSelectedForAudio"), "0");
    store->UpdateAppDataList("fontSize", "41");
    EXPECT_EQ(store->GetIntAppDataValueFromKey("fontSize"), 41);
    // The float is accepted by an integer record and rounded when read: 2.5 gives 2 and 3.5 gives
    // 4, where rounding halves up would give 3 and 4.
    store->UpdateAppDataList("fontSize", 2.5f);
    EXPECT_EQ(store->GetIntAppDataValueFromKey("fontSize"), 2); // halves to even
    store->UpdateAppDataList("fontSize", 3.5f);
    EXPECT_EQ(store->GetIntAppDataValueFromKey("fontSize"), 4);
    // A member missing from the json record falls back to its default entry, -1, and does not
    // raise.
    EXPECT_EQ(store->GetJsonAppDataValueFromKey("speechVoiceID", "xx"), Json(-1));
    store->EditJsonAppData("speechVoiceID", "fr", Json(3));
    EXPECT_EQ(store->GetJsonAppDataValueFromKey("speechVoiceID", "fr"), Json(3));
    EXPECT_FALSE(Platform::PlatformServices::Preferences().HasKey("speechVoiceID")); // json is stored nowhere
}

TEST_F(StorageTest, LegacyIntegerBoolMigratesToText)
{
    // A bool record finds an integer under its key. It has to be read as true, not rejected, and
    // the same key then holds the text "True".
    Platform::PlatformServices::Preferences().SetInt("autoTranslate", 1);
    auto* store = Start();
    EXPECT_TRUE(store->GetBoolAppDataValueFromKey("autoTranslate"));
    EXPECT_EQ(Platform::PlatformServices::Preferences().GetString("autoTranslate"), "True");
}

TEST_F(StorageTest, SecureStoreWinsAndAStoreLackingARecordTakesTheOtherStoresValue)
{
    auto& prefs = Platform::PlatformServices::Preferences();
    auto& secure = Platform::PlatformServices::SecureStore();
    // Three situations are laid out: fontSize is in both stores with different values, charSpacing
    // only in the preferences, wordSpacing only in the secure store. Start must settle the first
    // in favour of 60 and copy the other two across.
    prefs.SetInt("fontSize", 20);
    secure.Set("fontSize", "60");
    prefs.SetInt("charSpacing", 70); // no secure value
    secure.Set("wordSpacing", "65"); // no local preference
    auto* store = Start();
    EXPECT_EQ(store->GetIntAppDataValueFromKey("fontSize"), 60);
    EXPECT_EQ(secure.Get("charSpacing"), "70");
    EXPECT_EQ(store->GetIntAppDataValueFromKey("charSpacing"), 70);
    EXPECT_EQ(prefs.GetInt("wordSpacing"), 65);
    EXPECT_EQ(store->GetIntAppDataValueFromKey("wordSpacing"), 65);
    // A record no store holds takes its default locally; not a first start, so no default leaves for the service.
    EXPECT_EQ(prefs.GetInt("lineSpacing"), 50);
    EXPECT_EQ(secure.Get("lineSpacing"), "50");
    // Values already stored mean that this is not a first start, even though most records were
    // missing.
    EXPECT_TRUE(launched.empty());
}

TEST_F(StorageTest, ABrokenSecureStoreNeverStopsTheLocalPreferences)
{
    // Every operation fails quietly: reads find nothing and writes return false, without an
    // exception.
    struct FailingSecureStore final : Platform::ISecureStore {
        std::optional<std::string> Get(const std::string&) const override { return std::nullopt; }
        bool Set(const std::string&, const std::string&) override { return false; }
        bool Exists(const std::string&) const override { return false; }
        bool Delete(const std::string&) override { return false; }
    };
    // Replaced after SetUp's reset and before Start, so that both the load and the first save meet
    // the failing store.
    Platform::PlatformServices::SetSecureStore(std::make_unique<FailingSecureStore>());
    Platform::PlatformServices::Preferences().SetString("hasAcceptedCGU", "True");
    Tests::LogCapture log;
    auto* store = Start();
    // The stored preference is still read, and the next check shows that the missing records are
    // still written to the preferences.
    EXPECT_TRUE(store->GetBoolAppDataValueFromKey("hasAcceptedCGU"));
    EXPECT_TRUE(Platform::PlatformServices::Preferences().HasKey("isFirstTimeOnApp"));
    EXPECT_TRUE(log.Contains("From Load APPDATA :: "));
}

TEST_F(StorageTest, EditedSettingSurvivesARestartOnRealFiles)
{
    // Lives for the whole test, so both calls of open work on the same files.
    Platform::TemporaryFolders folders;
    auto open = [&] {
        Platform::PlatformServices::SetPreferences(std::make_unique<Platform::SqlitePreferences>(folders.DataFolder() / "prefs.db"));
        Platform::PlatformServices::SetSecureStore(std::make_unique<Platform::FileSecureStore>(folders.DataFolder()));
    };
    open();
    {
        auto* store = Start();
        store->EditAppData("fontSize", int32_t(48));
        store->EditAppData("backgroundColor", "112233");
        store->EditAppData("hasAcceptedCGU", true);
        // The store goes first and the services after it, so no component is left holding on to
        // services that Reset takes away.
        Engine::GameObject::Destroy(store->gameObject());
        driver.Step();
    }
    // Drops the first pair of stores, so the values checked below can only have come from the
    // files.
    Platform::PlatformServices::Reset();
    open();
    auto* store = Start();
    EXPECT_EQ(store->GetIntAppDataValueFromKey("fontSize"), 48);
    EXPECT_EQ(store->GetStringAppDataValueFromKey("backgroundColor"), "112233");
    EXPECT_TRUE(store->GetBoolAppDataValueFromKey("hasAcceptedCGU"));
}

TEST_F(StorageTest, MergeFromTheServiceStaysInMemoryAndSkipsWhatDoesNotFit)
{
    auto* store = Start();
    // Removes the defaults sent by the first start; otherwise the check that a merge sends nothing
    // back would fail.
    launched.clear();
    Tests::LogCapture log;
    // Member names match with or without underscores, so font_size reaches fontSize, and the # of
    // a colour is taken off again. A member that is unknown or does not fit is logged and skipped,
    // and the others still apply.
    store->EditAppDataFromWebService(Json::parse(R"({"font_size": "40", "fontColor": "#A1B2C3", "noSuchSetting": 1,
        "lineSpacing": "wide", "char_spacing": 55, "autoSpeak": true})"));
    EXPECT_EQ(store->GetIntAppDataValueFromKey("fontSize"), 40);
    EXPECT_EQ(store->GetStringAppDataValueFromKey("fontColor"), "A1B2C3");
    EXPECT_EQ(store->GetIntAppDataValueFromKey("lineSpacing"), 50); // not an integer: skipped
    EXPECT_EQ(store->GetIntAppDataValueFromKey("charSpacing"), 55);
    EXPECT_TRUE(store->GetBoolAppDataValueFromKey("autoSpeak"));
    EXPECT_TRUE(log.Contains("noSuchSetting"));
    EXPECT_TRUE(log.Contains("lineSpacing"));
    EXPECT_TRUE(launched.empty());
    // Memory now says 40, but the preference keeps the 30 written at the start: a merged value is
    // not saved locally.
    EXPECT_EQ(Platform::PlatformServices::Preferences().GetInt("fontSize"), 30);
}

TEST_F(StorageTest, UnsentValuesAreKeptAndLeaveWithTheNextPut)
{
    WebServiceHandler::SetLauncher(nullptr); // no request queue yet
    auto* store = Start();
    store->EditAppData("fontSize", int32_t(36));
    auto& web = store->appStorageChain.webServiceHandler;
    // The edit had nowhere to go, so it waits in configJson, already in the text form used for
    // sending.
    EXPECT_EQ(web.configJson["fontSize"], "36");

    // The next run finds them again, even before anything changes.
    Engine::GameObject::Destroy(store->gameObject());
    driver.Step();
    auto* again = Start();
    EXPECT_EQ(again->appStorageChain.webServiceHandler.configJson["fontSize"], "36");

    // A PUT that fails hands its members back; a newer value wins over the returned one.
    WebServiceHandler::SetLauncher([this](const Json& payload) { launched.push_back(payload); });
    // Editing one setting sends everything that was waiting, so fontSize 36 leaves together with
    // the new wordSpacing.
    again->EditAppData("wordSpacing", int32_t(60));
    ASSERT_FALSE(launched.empty());
    Json sent = Json::parse(launched.back()["config"].get<std::string>());
    EXPECT_EQ(sent["fontSize"], "36");
    WebServiceHandler::SetLauncher(nullptr);
    again->EditAppData("wordSpacing", int32_t(61));
    // The returned members hold wordSpacing 60 and fontSize 36. The 60 is dropped because 61 is
    // already waiting; the 36 has no newer rival and is collected again.
    again->appStorageChain.webServiceHandler.RestoreUnsent(sent);
    EXPECT_EQ(again->appStorageChain.webServiceHandler.configJson["wordSpacing"], "61");
    EXPECT_EQ(again->appStorageChain.webServiceHandler.configJson["fontSize"], "36");
}

TEST_F(StorageTest, ValuesSentAtStartAreNotCollectedAgain)
{
    auto* store = Start();
    // Without this, the empty collection below could also mean that nothing had ever been
    // collected.
    ASSERT_FALSE(launched.empty()); // the first start's defaults left
    EXPECT_TRUE(store->appStorageChain.webServiceHandler.configJson.empty());
}

TEST_F(StorageTest, RemoteRequestUsesAPercentEncodedIdentifier)
{
    std::string path;
    AppStorageManager::SetRemoteConfigRequester([&](const std::string& p) { path = p; });
    auto* store = Start(BuildModeEnum::Prod, "ab/c+d=");
    store->InitializeConfigFromWebService();
    // The slash, plus and equals signs are encoded; a raw slash in the identifier would add a
    // segment to the path.
    EXPECT_EQ(path, "/config-storage/ab%2Fc%2Bd%3D/Quilbo");
    AppStorageManager::SetRemoteConfigRequester(nullptr);
    // With no requester the call raises and does not return quietly, so the caller must be ready
    // to catch it.
    EXPECT_THROW(store->InitializeConfigFromWebService(), std::runtime_error);
}

// The identifier must be stable for one machine, must not contain the machine id itself, and must
// not be made from an empty file. In the last check 'A' is masked beforehand, so the xor inside
// Encode cancels out and leaves the base64 of 'A', "QQ==".
TEST(UserDeviceIdentifier, EncodesAnAppSpecificHashOfTheMachineId)
{
    // The process number keeps test runs going on at the same time from sharing the file.
    auto file = std::filesystem::temp_directory_path() / ("quilbo-machine-id-" + std::to_string(::getpid()));
    // The unnamed stream is closed at the end of the statement, so the text is on disk before the
    // next line reads it.
    std::ofstream(file) << "0123456789abcdef0123456789abcdef\n";
    std::string id = UserDeviceIdentifier::SystemDeviceIdentifier(file.string());
    EXPECT_EQ(id.size(), 64u);
    EXPECT_EQ(id.find("0123456789abcdef0123456789abcdef"), std::string::npos);
    EXPECT_EQ(UserDeviceIdentifier::SystemDeviceIdentifier(file.string()), id); // stable
    // Opening the file for writing empties it, so the reader meets a file that exists but holds no
    // id.
    std::ofstream(file) << "";
    EXPECT_THROW(UserDeviceIdentifier::SystemDeviceIdentifier(file.string()), std::runtime_error);
    std::filesystem::remove(file);
    // Encode: xor with the mask, then base64.
    EXPECT_EQ(UserDeviceIdentifier::Encode(std::string(1, static_cast<char>('A' ^ UserDeviceIdentifier::kEncodeMask))), "QQ==");
}

TEST_F(StorageTest, AFailedPutNeverBringsBackAValueOlderThanOneSentSince)
{
    // Two PUTs leave one after the other: the first carries 31, the second the newer 32. However they end, the
    // value left to send (if any) is never the older 31.
    struct Case {
        const char* what;
        bool firstFails;
        bool secondFails;
        Json expectedPending; // fontSize left in the collected values, or null for none
    };
    // When both fail, the 31 comes back first and is dropped, since 32 was sent after it; then 32
    // comes back and waits. When only the first fails, 32 has arrived, so nothing may be left.
    const Case cases[] = {
        { "first fails, second arrives", true, false, Json() },
        { "both fail", true, true, Json("32") },
        { "first arrives, second fails", false, true, Json("32") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Platform::PlatformServices::Reset();
        auto* store = Start();
        auto& web = store->appStorageChain.webServiceHandler;
        // Drops the defaults sent at the start, so that indexes 0 and 1 below are the two edits.
        launched.clear();
        store->EditAppData("fontSize", int32_t(31));
        store->EditAppData("fontSize", int32_t(32));
        // Each edit leaves at once in a PUT of its own; the launcher sees two payloads, not one
        // merged one.
        ASSERT_EQ(launched.size(), 2u);
        const Json first = Json::parse(launched[0]["config"].get<std::string>());
        const Json second = Json::parse(launched[1]["config"].get<std::string>());
        // The conditional is used only to choose which call to make. The first PUT is always
        // settled before the second.
        c.firstFails ? web.RestoreUnsent(first) : web.ConfirmSent(first);
        c.secondFails ? web.RestoreUnsent(second) : web.ConfirmSent(second);
        EXPECT_EQ(web.configJson.contains("fontSize") ? web.configJson["fontSize"] : Json(), c.expectedPending);

        // What the next run would send is the same.
        Json kept = Json::parse(Platform::PlatformServices::Preferences().GetString(web.pendingPreferenceKey).value_or("{}"));
        // The copy in the preferences must follow the collected values in memory, or the next
        // start would send the older value after all. A missing preference counts as an empty
        // object.
        EXPECT_EQ(kept.contains("fontSize") ? kept["fontSize"] : Json(), c.expectedPending);
        Engine::GameObject::Destroy(store->gameObject());
        driver.Step();
    }
}

TEST_F(StorageTest, ValuesAnEarlierRunCouldNotSendLeaveAtStartBeforeTheStoredCopyIsAskedFor)
{
    WebServiceHandler::SetLauncher(nullptr); // offline run: nothing leaves
    auto* store = Start();
    store->EditAppData("fontSize", int32_t(36));
    Engine::GameObject::Destroy(store->gameObject());
    driver.Step();

    std::vector<std::string> sequence;
    // Both hooks write to one list, so the order between the PUT and the GET can be checked.
    WebServiceHandler::SetLauncher([&](const Json& payload) { sequence.push_back("PUT " + payload["config"].get<std::string>()); });
    AppStorageManager::SetRemoteConfigRequester([&](const std::string& path) { sequence.push_back("GET " + path); });
    auto* again = Start();
    again->InitializeConfigFromWebService(); // as start-up does right after Init
    ASSERT_EQ(sequence.size(), 2u);
    // The first four characters are "PUT ", and the rest is the config text.
    EXPECT_EQ(Json::parse(sequence[0].substr(4))["fontSize"], "36");
    EXPECT_EQ(sequence[1], "GET /config-storage/device-1/Quilbo");
    // The values leave the collection when they are handed to the launcher, before any
    // confirmation.
    EXPECT_TRUE(again->appStorageChain.webServiceHandler.configJson.empty());

    // Nothing kept: a later start sends nothing.
    again->appStorageChain.webServiceHandler.ConfirmSent(Json::parse(sequence[0].substr(4)));
    // The PUT has been confirmed at this point, so this restart begins with nothing kept from the
    // earlier runs.
    Engine::GameObject::Destroy(again->gameObject());
    driver.Step();
    sequence.clear();
    Start();
    EXPECT_TRUE(sequence.empty());
}

TEST_F(StorageTest, MergeTakesAMemberOnlyWhenItsValueReadsAsTheRecordsType)
{
    struct Case {
        const char* member;
        const char* key;
        const char* json;
        const char* textAfter; // the record's text after the merge
    };
    // A refused value leaves the default in place. A 32-bit integer ends at 2147483647, so
    // 3000000000 does not fit, whereas 40.5 is kept with its fraction. A bool record takes the
    // text "True" but not "yes", and a json record refuses a bare number but takes a text that
    // parses to an object.
    const Case cases[] = {
        { "fontSize", "fontSize", "40.5", "40.5" },        // kept as received; the integer getter rounds it
        { "fontSize", "fontSize", "3000000000", "30" },    // beyond a 32-bit integer: skipped
        { "fontSize", "fontSize", "[41]", "30" },          // not a single value: skipped
        { "backgroundColor", "backgroundColor", "null", "FFFFFF" },
        { "autoSpeak", "autoSpeak", R"("yes")", "False" },
        { "autoSpeak", "autoSpeak", R"("True")", "True" },
        { "speechVoiceID", "speechVoiceID", "5", R"({"default":-1})" },
        { "speechVoiceID", "speechVoiceID", R"("{\"fr\":2}")", R"({"fr":2})" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " = " + c.json);
        Platform::PlatformServices::Reset();
        auto* store = Start();
        // The inner braces form a name and value pair, which the JSON library reads as an object
        // with a single member.
        store->EditAppDataFromWebService(Json { { c.member, Json::parse(c.json) } });
        // The text getter is used for every type, because it shows the value as held, before any
        // rounding or conversion.
        EXPECT_EQ(store->GetStringAppDataValueFromKey(c.key), c.textAfter);
        Engine::GameObject::Destroy(store->gameObject());
        driver.Step();
    }
}

TEST_F(StorageTest, APrefixedBuildFindsItsSavedValueAgainAtTheNextStart)
{
    const std::pair<BuildModeEnum, std::string> modes[] = { { BuildModeEnum::Testing, "testing-" }, { BuildModeEnum::Local, "local-" } };
    for (const auto& [mode, prefix] : modes) {
        SCOPED_TRACE(prefix);
        Platform::PlatformServices::Reset();
        auto* store = Start(mode);
        // One key is given with its prefix and the next without; both must end up under the
        // prefixed name, with the prefix added only once.
        store->EditAppData(prefix + "fontSize", int32_t(52));
        store->EditAppData("hasAcceptedCGU", true);
        Engine::GameObject::Destroy(store->gameObject());
        driver.Step();

        EXPECT_EQ(Platform::PlatformServices::SecureStore().Get(prefix + "fontSize"), "52");
        EXPECT_EQ(Platform::PlatformServices::Preferences().GetString(prefix + "hasAcceptedCGU"), "True");
        auto* again = Start(mode);
        // The lookup at the second start again ignores case, here with the prefix in front.
        EXPECT_EQ(again->GetIntAppDataValueFromKey(prefix + "FontSize"), 52);
        EXPECT_TRUE(again->GetBoolAppDataValueFromKey("hasAcceptedCGU"));
        EXPECT_EQ(UserDeviceIdentifier::GetDeviceUUID(), "00000000-0000-0000-0000-000000000000");
        Engine::GameObject::Destroy(again->gameObject());
        driver.Step();
    }
}

TEST(AppDataType, EachDeclaredTextParsesToItsTypeAndAnUnknownOneIsADeclarationError)
{
    const std::pair<const char*, AppDataType> types[] = { { "bool", AppDataType::Bool }, { "int", AppDataType::Int },
        { "float", AppDataType::Float }, { "string", AppDataType::String }, { "date", AppDataType::Date }, { "json", AppDataType::Json } };
    for (const auto& [text, type] : types) {
        EXPECT_EQ(ParseAppDataType(text), type) << text;
        // The record's constructor must reach the same type as the free function does from the
        // same text.
        EXPECT_EQ(AppData("x", text, false, false, false, false).type, type) << text;
    }
    // The match is exact: a capital letter, a longer word, an empty text and a leading space are
    // all refused.
    for (const char* text : { "Bool", "integer", "", " int" })
        EXPECT_FALSE(ParseAppDataType(text)) << text;
    try {
        // The constructor raises on an unknown type, and its message holds both the record's key
        // and the quoted type, so a wrong entry can be found in a long list of declarations.
        AppData("fontSize", "integer", int32_t(30), true, true, true);
        FAIL() << "an unknown type was taken";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("fontSize"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("\"integer\""), std::string::npos);
    }
}

TEST_F(StorageTest, AMergedMemberNestedBeyondAnyUseIsRefusedWithoutBeingWalked)
{
    // Built without recursion; copying it would recurse once per level. Added last, so that the object's own
    // growth never copies it.
    const size_t depth = 100'000;
    Json config = Json::object();
    config["fontColor"] = "#ABCDEF";
    // The parsed value is a temporary and is moved into the member, not copied.
    config["fontSize"] = Json::parse(std::string(depth, '[') + std::string(depth, ']'));
    auto* store = Start();
    Tests::LogCapture log;
    store->EditAppDataFromWebService(config);
    // The record keeps its default, the colour next to it is still applied, and the log names the
    // refused member.
    EXPECT_EQ(store->GetIntAppDataValueFromKey("fontSize"), 30);
    EXPECT_EQ(store->GetStringAppDataValueFromKey("fontColor"), "ABCDEF");
    EXPECT_TRUE(log.Contains("fontSize"));
}

