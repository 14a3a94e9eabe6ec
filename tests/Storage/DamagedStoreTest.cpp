// One damaged or refused local store must never cost the reader the settings the other stores and the settings
// service still hold. Real store files in a temporary data folder; the local settings service on a loopback port.

#include "Platform/Configuration/Configuration.h"
#include "Platform/Folders/TemporaryFolders.h"
#include "Platform/Http/CurlHttp.h"
#include "Platform/Preferences/SqlitePreferences.h"
#include "Platform/SecureStore/FileSecureStore.h"
#include "Platform/Services/PlatformServices.h"
#include "Scripts/Tools/Service/WebRequestLauncherManager.h"
#include "Scripts/Tools/Service/WebRequestManager.h"
#include "Scripts/Tools/Service/WebRequestQueueManager.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"
#include "ServiceServer.h"
#include "Support/FrameDriver.h"
#include "Support/LogCapture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <httplib.h>
#include <iterator>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
namespace Service = Corvane::Scripts::Tools::Service;
using Corvane::Scripts::Tools::Storage::AppStorageManager;
using Corvane::Scripts::Tools::Storage::BuildModeEnum;
using Corvane::Scripts::Tools::Storage::Json;

namespace {

// Each damage case names the store it hits. The test reads that name at a single point, to check
// that a refused secure store belongs to a case that set out to damage it.
enum class Store { Secure, Preferences };

// One row of the damage table: a label, the store hit, and the act that harms its file. The label
// also ends the test's name, so it must be unique and hold only letters, digits and underscores,
// as GoogleTest requires.
struct Damage {
    const char* name;
    Store damaged; // the store whose values are lost or refused; the other one stays intact
    // Returns false when this machine cannot make the damage (the test is then skipped).
    std::function<bool(const fs::path& folder)> apply;
};

// GoogleTest finds this overload through the argument's type and prints the label in its messages.
// Without it a case would be shown as a dump of the struct's raw bytes.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

std::string ReadBytes(const fs::path& file)
{
    // A file that can't be opened yields an empty string rather than an error, so a deleted store
    // reads the same as an emptied one.
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), {} };
}

void WriteBytes(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes; }

bool Truncate(const fs::path& file)
{
    // The whole file is read, and its size taken, before WriteBytes opens it with trunc; the
    // arguments are complete by the time the file is emptied. A file of 101 bytes keeps its first
    // 50.
    WriteBytes(file, ReadBytes(file).substr(0, fs::file_size(file) / 2));
    return true;
}

bool FlipMiddleByte(const fs::path& file)
{
    // Needs a file with at least one byte. The size stays the same and one bit changes: in a file
    // of 100 bytes it's bit 4 of the byte at index 50.
    std::string bytes = ReadBytes(file);
    bytes[bytes.size() / 2] ^= 0x10;
    WriteBytes(file, bytes);
    return true;
}

bool Empty(const fs::path& file)
{
    WriteBytes(file, "");
    return true;
}

// remove answers false when there was no file, and the case is then skipped instead of passing
// without any damage done.
bool Delete(const fs::path& file) { return fs::remove(file); }

// The file becomes a link to a copy of itself elsewhere.
bool Symlink(const fs::path& file)
{
    // The copy goes one level above the data folder, for example as "secure.key.elsewhere", so the
    // store's own folder holds nothing but the link. The copy must come before the removal, and
    // the removal before the link, since create_symlink fails on a name that is taken.
    fs::path target = file.parent_path().parent_path() / (file.filename().string() + ".elsewhere");
    fs::copy_file(file, target, fs::copy_options::overwrite_existing);
    fs::remove(file);
    fs::create_symlink(target, file);
    return true;
}

// A refused change of mode gives false, which skips the case.
bool Chmod(const fs::path& file, mode_t mode) { return ::chmod(file.c_str(), mode) == 0; }

// Only root can give a file away; elsewhere the case is skipped.
bool GiveAway(const fs::path& file) { return ::geteuid() == 0 && ::chown(file.c_str(), 65534, 65534) == 0; }

bool Random(const fs::path& file)
{
    // The fixed seed makes each run write the same bytes, so a failure can be repeated. The length
    // of the file is kept and its content is wholly replaced.
    std::mt19937 generator(7);
    std::string bytes(fs::file_size(file), '\0');
    for (auto& byte : bytes)
        byte = static_cast<char>(generator());
    WriteBytes(file, bytes);
    return true;
}

fs::path SecureFile(const fs::path& folder) { return folder / "secure.store"; }
fs::path KeyFile(const fs::path& folder) { return folder / "secure.key"; }
fs::path PreferencesFile(const fs::path& folder) { return folder / "preferences.db"; }

// Each row wraps one of the helpers above and picks the file from the data folder it is given. A
// new row becomes a new test through the instantiation at the end; its second value must name the
// store whose file or key it harms, or the check for refused stores fails.
const Damage kDamages[] = {
    { "SecureStoreTruncated", Store::Secure, [](const fs::path& f) { return Truncate(SecureFile(f)); } },
    { "SecureStoreFlipped", Store::Secure, [](const fs::path& f) { return FlipMiddleByte(SecureFile(f)); } },
    { "SecureStoreEmptied", Store::Secure, [](const fs::path& f) { return Empty(SecureFile(f)); } },
    { "SecureStoreDeleted", Store::Secure, [](const fs::path& f) { return Delete(SecureFile(f)); } },
    { "SecureStoreSymlink", Store::Secure, [](const fs::path& f) { return Symlink(SecureFile(f)); } },
    { "KeyDeleted", Store::Secure, [](const fs::path& f) { return Delete(KeyFile(f)); } },
    { "KeyTruncated", Store::Secure, [](const fs::path& f) { return Truncate(KeyFile(f)); } },
    { "KeyChmod644", Store::Secure, [](const fs::path& f) { return Chmod(KeyFile(f), 0644); } },
    { "KeyChmod620", Store::Secure, [](const fs::path& f) { return Chmod(KeyFile(f), 0620); } },
    { "KeySymlink", Store::Secure, [](const fs::path& f) { return Symlink(KeyFile(f)); } },
    { "KeyOwnedByAnotherUser", Store::Secure, [](const fs::path& f) { return GiveAway(KeyFile(f)); } },
    { "PreferencesTruncated", Store::Preferences, [](const fs::path& f) { return Truncate(PreferencesFile(f)); } },
    { "PreferencesRandom", Store::Preferences, [](const fs::path& f) { return Random(PreferencesFile(f)); } },
    { "PreferencesEmpty", Store::Preferences, [](const fs::path& f) { return Empty(PreferencesFile(f)); } },
    { "PreferencesDeleted", Store::Preferences, [](const fs::path& f) { return Delete(PreferencesFile(f)); } },
};

// Holds a settings service that lives for the whole test and an app that can be started and
// stopped on the same data folder. Run builds the app side, Stop takes it down, and whatever the
// second Run knows must come from the files or from the service.
class DamagedStoreTest : public testing::TestWithParam<Damage> {
protected:
    const std::string deviceId = "device-1";

    void SetUp() override
    {
        // Clears what an earlier test may have left in the process-wide services before this one
        // sets its own.
        Platform::PlatformServices::Reset();
        serviceOptions.dataFolder = (folders.Root() / "service").string();
        serviceOptions.contentFolder = (folders.Root() / "content").string();
        serviceOptions.FillDefaults();
        service = std::make_unique<QuilboServices::ServiceServer>(serviceOptions);
        std::string error;
        ASSERT_TRUE(service->Start(error)) << error;
        client = std::make_unique<httplib::Client>("127.0.0.1", service->Port());
    }

    void TearDown() override
    {
        // The app side goes first, so that no frame or request is still using the service when it
        // is destroyed. The client follows, then the service.
        Stop();
        Platform::PlatformServices::Reset();
        client.reset();
        service.reset();
    }

    // One run of the app as start-up drives the store in Prod: Init, then the request for the service's copy.
    AppStorageManager* Run()
    {
        // Both stores are opened anew on the same paths in each run, which is how the second run
        // meets the damaged file.
        Platform::PlatformServices::SetPreferences(std::make_unique<Platform::SqlitePreferences>(PreferencesFile(Data())));
        Platform::PlatformServices::SetSecureStore(std::make_unique<Platform::FileSecureStore>(Data()));
        // Shared between the platform services and this fixture, because WaitUntilIdle needs the
        // same object to wait on its transfers.
        http = std::make_shared<Platform::CurlHttp>();
        Platform::PlatformServices::SetHttp(http);
        Platform::Configuration config;
        config.Set("settingsServiceUrl", service->BaseUrl() + "/mobile-app");
        Platform::PlatformServices::SetConfig(std::make_unique<Platform::Configuration>(config));
        driver = std::make_unique<Tests::FrameDriver>();
        // Transfers move on only when polled, so each driver step polls once in the Input phase.
        pollHook = driver->runtime().AddFrameHook(Engine::Runtime::Phase::Input, [] { Platform::PlatformServices::Http().Poll(); });

        auto* layer = Engine::GameObject::Create("WebServices");
        queue = layer->AddComponent<Service::WebRequestQueueManager>();
        manager = layer->AddComponent<Service::WebRequestManager>();
        layer->AddComponent<Service::WebRequestLauncherManager>();
        auto* store = Engine::GameObject::Create("Storage")->AddComponent<AppStorageManager>();
        // The build mode and the device id are set before Init and the request. ServiceConfig
        // later asks for the same id, so both sides speak of one device.
        store->bm = BuildModeEnum::Prod;
        store->UpdateAppDataList("deviceUUID", deviceId);
        store->Init();
        store->InitializeConfigFromWebService();
        WaitUntilIdle();
        return store;
    }

    // Steps frames until the manager can launch again and nothing is queued; either condition
    // alone would not end the wait. The limit is 3000 rounds with a 5 ms wait, about 15 seconds of
    // waiting. A failed ASSERT leaves only this function, so Run still returns its store.
    void WaitUntilIdle()
    {
        for (int i = 0; i < 3000 && !(manager->readyToLaunchRequest && queue->requestQueue.empty()); ++i) {
            driver->Step();
            http->WaitForActivity(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(manager->readyToLaunchRequest && queue->requestQueue.empty()) << "the requests never ended";
    }

    // Ends the run and closes the store files.
    void Stop()
    {
        // The hook belongs to the driver's runtime and calls the platform's Http, so it goes
        // before both. TearDown calls Stop again after the test, when these pointers are already
        // empty.
        pollHook.reset();
        driver.reset();
        Platform::PlatformServices::Reset();
        http.reset();
    }

    // What the service holds for the device, as texts.
    Json ServiceConfig()
    {
        // For this fixture the path is "/mobile-app/config-storage/device-1/Quilbo". No answer, or
        // a status other than 200, gives an empty object, so the caller's value(key, "") yields ""
        // and its comparison fails with a readable message.
        auto result = client->Get(("/mobile-app/config-storage/" + deviceId + "/Quilbo").c_str());
        if (!result || result->status != 200)
            return Json::object();
        return Json::parse(result->body).value("config", Json::object());
    }

    fs::path Data() const { return folders.DataFolder(); }

    // Declared first and therefore destroyed last, after the service and the stores that work in
    // these folders.
    Platform::TemporaryFolders folders;
    QuilboServices::ServiceOptions serviceOptions;
    std::unique_ptr<QuilboServices::ServiceServer> service;
    std::unique_ptr<httplib::Client> client;
    std::shared_ptr<Platform::CurlHttp> http;
    std::unique_ptr<Tests::FrameDriver> driver;
    Engine::FrameHook pollHook;
    // Not owned: both components belong to the game object made in Run, and each Run sets them
    // again. Use them only between Run and Stop.
    Service::WebRequestQueueManager* queue = nullptr;
    Service::WebRequestManager* manager = nullptr;
};

TEST_P(DamagedStoreTest, KeepsTheReadersSettingsInEveryIntactStoreAndOnTheService)
{
    const Damage& damage = GetParam();
    {
        // Three edits with different reach: fontColor and fontSize go to both local stores and the
        // service. Stop closes the files before they are read back and damaged.
        auto* store = Run(); // first start: the defaults go to every store
        store->EditAppData("fontColor", "FF0000");
        store->EditAppData("fontSize", int32_t(44));
        store->EditAppData("backgroundColor", "112233"); // local preferences and service only
        WaitUntilIdle();
        Stop();
    }
    // Proves that all three places held the value before the damage; otherwise the later checks
    // could pass or fail for the wrong reason. The number 44 is the text "44" in the service and
    // the secure store, but an integer in the preferences.
    ASSERT_EQ(ServiceConfig().value("fontSize", ""), "44");
    ASSERT_EQ(Platform::FileSecureStore(Data()).Get("fontSize"), "44");
    ASSERT_EQ(Platform::SqlitePreferences(PreferencesFile(Data())).GetInt("fontSize"), 44);

    if (!damage.apply(Data()))
        GTEST_SKIP() << "this machine cannot make the damage " << damage.name;
    // Taken after the damage and before the second run, so it shows the file exactly as that run
    // finds it.
    const std::string secureBytes = ReadBytes(SecureFile(Data()));
    // Asks a separate store object whether it accepts the damaged files, since the expected end
    // state differs: a refused store must stay untouched, an accepted one must be filled again.
    const bool secureRefused = !Platform::FileSecureStore(Data()).IsUsable();

    Tests::LogCapture log;
    {
        auto* store = Run();
        EXPECT_EQ(store->GetStringAppDataValueFromKey("fontColor"), "FF0000");
        EXPECT_EQ(store->GetIntAppDataValueFromKey("fontSize"), 44);
        // Lost with the local preferences, it comes back from the service's copy (in memory, as merges do).
        EXPECT_EQ(store->GetStringAppDataValueFromKey("backgroundColor"), "112233");
        Stop();
    }

    Json remote = ServiceConfig();
    // The service's copy carries colours with a leading "#", while the local stores keep "FF0000"
    // without it.
    EXPECT_EQ(remote.value("fontColor", ""), "#FF0000");
    EXPECT_EQ(remote.value("fontSize", ""), "44");
    EXPECT_EQ(remote.value("backgroundColor", ""), "#112233");
    // The store that lost the values takes them again from the intact one; a refused one is left as it was.
    Platform::SqlitePreferences prefs(PreferencesFile(Data()));
    // backgroundColor is not checked here, because its value came back in memory only.
    EXPECT_EQ(prefs.GetString("fontColor"), "FF0000");
    EXPECT_EQ(prefs.GetInt("fontSize"), 44);
    if (secureRefused) {
        // Only damage aimed at the secure store may get it refused; a preferences case that ends
        // up here is a failure.
        EXPECT_EQ(damage.damaged, Store::Secure);
        EXPECT_EQ(ReadBytes(SecureFile(Data())), secureBytes);
    } else {
        // Covers the preferences cases, where this store was never touched, and the secure cases
        // whose damaged file was still accepted and refilled.
        Platform::FileSecureStore secure(Data());
        EXPECT_EQ(secure.Get("fontColor"), "FF0000");
        EXPECT_EQ(secure.Get("fontSize"), "44");
    }
}

// Makes one test per row, with names that end in the label, such as "/KeyDeleted", so a single
// damage can be run by filter.
INSTANTIATE_TEST_SUITE_P(Damages, DamagedStoreTest, testing::ValuesIn(kDamages),
    [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

}
