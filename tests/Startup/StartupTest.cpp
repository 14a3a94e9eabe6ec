/*
 * Builds the app's start-up objects by hand, runs frames with a frame driver, and checks what the
 * start leaves behind: the active page, stored values, log lines and analytics records. The
 * managers are reached through static instances and process-wide platform services, so the fixture
 * resets those services before and after each of its tests. A typical test prepares stored values
 * or the system language, calls Start, which already runs the first steps, then steps frames for
 * the work spread over them. The reachability and device-size tests work without the fixture; the
 * reachability ones install and remove their own network query.
 */
#include "Engine/Core/GameObject.h"
#include "Platform/Folders/TemporaryFolders.h"
#include "Platform/Services/PlatformServices.h"
#include "Platform/Preferences/IPreferences.h"
#include "Platform/SecureStore/ISecureStore.h"
#include "Scripts/Analytics.h"
#include "Scripts/Managers/AppManager.h"
#include "Scripts/Managers/OCRManager.h"
#include "Scripts/ProjectConfigs/ProjectConfigManager.h"
#include "Scripts/Screens/ScreenCaptureManager.h"
#include "Scripts/Screens/ScreenShareManager.h"
#include "Scripts/Tools/Device/DeviceInfo.h"
#include "Scripts/Tools/Initializer/AppInitManager.h"
#include "Scripts/Tools/Media/MediaReceiver.h"
#include "Scripts/Tools/Network/NetworkReachabilityManager.h"
#include "Scripts/Tools/Notification/NotificationManager.h"
#include "Scripts/Tools/Router/PageRouter.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"
#include "Scripts/Tools/Storage/WebServiceHandler.h"
#include "Scripts/Tools/Translation/LanguageManager.h"
#include "Support/AnalyticsRecords.h"
#include "Support/FrameDriver.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace Corvane::Scripts;
using Tools::Storage::AppStorageManager;
using Tools::Storage::BuildModeEnum;

namespace {

// The ideographic space U+3000, spelled as bytes so that it can be told from an ordinary space in
// the expected texts.
const std::string U3000 = "\xE3\x80\x80";

// The driver is declared first, so it exists before the log capture and outlives it. initObject is
// a plain pointer to an object created through the engine; the fixture never deletes it.
struct StartupTest : testing::Test {
    Tests::FrameDriver driver;
    Tests::LogCapture log;
    Engine::GameObject* initObject = nullptr;

    void SetUp() override
    {
        // Resetting comes before SetFolders, so the new folders are installed on a fresh set of
        // services and nothing stored by an earlier test is read.
        Platform::PlatformServices::Reset();
        // The packaged resources, as a real start has them (the UI-language tables).
        auto folders = std::make_unique<Platform::TemporaryFolders>();
        // Only the resources come from the source tree; the rest of the folders stay temporary, so
        // a test writes no data beside the sources.
        folders->SetResourcesFolder(std::filesystem::path(QUILBO_SOURCE_DIR) / "Resources");
        Platform::PlatformServices::SetFolders(std::move(folders));
        // The query reads the member at the time of the call, so a test can still change the
        // language before it calls Start.
        Managers::AppManager::SetSystemLanguageQuery([this] { return systemLanguage; });
    }
    void TearDown() override
    {
        // The query is static and its lambda holds this fixture's address, so it must be gone
        // before the fixture is destroyed.
        Managers::AppManager::SetSystemLanguageQuery(nullptr);
        Tools::Network::NetworkReachabilityManager::SetReachabilityQuery(nullptr);
        Platform::PlatformServices::Reset();
    }

    // The layout's creation order: router, app manager, then the start-up object with what it initialises.
    void Start(BuildModeEnum mode = BuildModeEnum::Testing, bool withConfig = true)
    {
        auto* managers = Engine::GameObject::Create("Managers");
        managers->AddComponent<Tools::Router::PageRouter>();
        managers->AddComponent<Managers::AppManager>();
        initObject = Engine::GameObject::Create("AppInit");
        // The object stays inactive while its components are added, so the build mode and the
        // configuration list are already set when activation starts the sequence. Adding them to
        // an active object would start AppInitManager before the store beside it exists.
        initObject->SetActive(false);
        initObject->AddComponent<Tools::Initializer::AppInitManager>();
        initObject->AddComponent<AppStorageManager>()->bm = mode;
        initObject->AddComponent<Tools::Translation::LanguageManager>();
        auto* configs = initObject->AddComponent<ProjectConfigs::ProjectConfigManager>();
        // One default entry is enough for an active configuration to be found; without it the list
        // stays empty.
        if (withConfig)
            configs->configs.push_back({});
        initObject->AddComponent<Tools::Media::MediaReceiver>();
        initObject->AddComponent<Screens::ScreenShareManager>();
        // The first start-up steps run inside this call: tests read their log lines right after
        // Start, before any frame.
        initObject->SetActive(true);
    }

    std::string systemLanguage = "en";
};

}

// The checks before Step cover what is ready as soon as Start returns; those after it cover what
// needs frames, namely the page, the loaded parameters and the share manager.
TEST_F(StartupTest, RunsItsStepsAndOpensTheCapturePage)
{
    Start();
    auto* store = AppStorageManager::instance.get();
    ASSERT_TRUE(store);
    EXPECT_TRUE(Tools::Translation::LanguageManager::instance);
    EXPECT_TRUE(ProjectConfigs::ProjectConfigManager::instance->activeConfig);
    EXPECT_TRUE(log.Contains("-- API de rendu utilisée : "));
    // Testing build: the remote step is skipped, so it never fails.
    EXPECT_FALSE(log.Contains("Could not init config from web service"));
    driver.Step(2);
    EXPECT_EQ(Tools::Router::PageRouter::instance->activePageName, "Screen_Capture");
    EXPECT_TRUE(Managers::AppManager::instance->isDone);
    EXPECT_TRUE(Screens::ScreenShareManager::instance);
    // Start uses the Testing mode by default, so the preference key carries the "testing-" prefix.
    EXPECT_EQ(Platform::PlatformServices::Preferences().GetString("testing-sourceLanguageCode"), "auto");
}

TEST_F(StartupTest, AFailingStepLogsItsTextAndTheNextStepRuns)
{
    // Prod without a request queue: the remote step fails, the UI language and configuration still come up.
    Start(BuildModeEnum::Prod, /*withConfig=*/false);
    EXPECT_TRUE(log.Contains("Could not init config from web service -> "));
    EXPECT_TRUE(Tools::Translation::LanguageManager::instance);
    // The manager registers itself even with an empty configuration list.
    EXPECT_TRUE(ProjectConfigs::ProjectConfigManager::instance);
    driver.Step(2);
    // This failure is looked for after two frames, whereas the web-service one above is already
    // logged when Start returns.
    EXPECT_TRUE(log.Contains("Could not init Screen Share Manager"));
}

TEST_F(StartupTest, MediaReceiverWaitsForThePagesAndTheAppParameters)
{
    Start();
    // Two frames are enough to load the parameters, as the first test shows, so after three the
    // only thing still lacking is the pages.
    driver.Step(3);
    EXPECT_FALSE(Tools::Media::MediaReceiver::instance);
    auto* pages = Engine::GameObject::Create("Pages");
    pages->AddComponent<Managers::OCRManager>();
    pages->AddComponent<Screens::ScreenCaptureManager>();
    // With both page components present, a single frame brings the receiver up.
    driver.Step(1);
    EXPECT_TRUE(Tools::Media::MediaReceiver::instance);
}

TEST_F(StartupTest, JapaneseFirstLaunchSetsTheLanguageAndIdeographicSeparators)
{
    // Must be set before Start, because the first launch picks the UI language from it.
    systemLanguage = "ja";
    Start();
    driver.Step();
    auto* app = Managers::AppManager::instance.get();
    EXPECT_EQ(Tools::Translation::LanguageManager::instance->currentLanguage, "Japanese");
    ASSERT_EQ(app->confusionCellList.size(), 13u);
    EXPECT_EQ(app->confusionCellList[3], "\xE3\x81\x81" + U3000 + "お"); // small kana U+3041 first
    app->AddConfusion("い　り");
    // The list was empty, and adding puts a separator before the new pair, so the stored text
    // begins with one.
    EXPECT_EQ(app->GetConfusion(), U3000 + "い　り");
    // Splitting at that leading separator yields an empty piece. Pieces are ordered longest first,
    // so it ends up last, after the two single kana.
    EXPECT_EQ(app->confusionForProcessing, (std::vector<std::string> { "い", "り", "" }));
}

TEST_F(StartupTest, ConfusionTable)
{
    Start();
    driver.Step();
    auto* app = Managers::AppManager::instance.get();
    auto* store = AppStorageManager::instance.get();
    struct Case {
        std::string stored;
        std::vector<std::string> processing;
    };
    // The stored text is split at ordinary and ideographic spaces, lowercased and ordered longest
    // first, with equal lengths kept in their order. In "p q  EU en" the double space gives an
    // empty piece, so the result is eu, en, p, q and the empty text. An empty list still gives one
    // empty piece.
    const std::vector<Case> cases {
        { " ou on b d", { "ou", "on", "b", "d", "" } },
        { "", { "" } },
        { "p q  EU en", { "eu", "en", "p", "q", "" } },
        { "b d" + U3000 + "ab", { "ab", "b", "d" } },
    };
    for (auto& c : cases) {
        store->UpdateAppDataList("confusion", c.stored);
        EXPECT_EQ(app->GetConfusionForProcessing(), c.processing) << c.stored;
    }

    // EditAppData also saves the value, unlike the in-memory update in the loop above, so the last
    // check can read the list back from the preferences.
    store->EditAppData("confusion", "b d p q");
    // The separator goes with the removed pair: "b d p q" becomes "p q", with no leading space.
    app->RemoveConfusion("b d");
    EXPECT_EQ(app->GetConfusion(), "p q");
    app->AddConfusion("p q"); // already there: saved unchanged
    EXPECT_EQ(app->GetConfusion(), "p q");
    app->AddConfusion("6 9");
    EXPECT_EQ(app->GetConfusion(), "p q 6 9");
    EXPECT_EQ(Platform::PlatformServices::Preferences().GetString("testing-confusion"), "p q 6 9");
}

TEST_F(StartupTest, LaunchScreenInATestingBuildKeepsTheReadAloudWord)
{
    Start();
    driver.Step();
    auto* store = AppStorageManager::instance.get();
    // Set to something other than -1, the value a reset leaves, so that a reset would show.
    store->UpdateAppDataList("wordSelectedForAudio", int32_t(7));
    auto* capture = Engine::GameObject::Create("Screen_Capture");
    auto* ocr = capture->AddComponent<Managers::OCRManager>();
    Managers::AppManager::instance->LaunchScreen(capture);
    EXPECT_EQ(store->GetIntAppDataValueFromKey("wordSelectedForAudio"), 7);
    EXPECT_EQ(ocr->previewCleanings, 1);
    // The mode is read at each call, so changing it on the running store is enough: the same
    // LaunchScreen call now resets the word to -1.
    store->bm = BuildModeEnum::Prod;
    Managers::AppManager::instance->LaunchScreen(capture);
    EXPECT_EQ(store->GetIntAppDataValueFromKey("wordSelectedForAudio"), -1);
}

TEST(Reachability, StartsNetworkingOnceOnFirstConnectionAndAgainAfterEachOutage)
{
    Tests::FrameDriver driver;
    bool online = false;
    // The lambda refers to a local variable, so the static query has to be removed before the test
    // returns.
    Tools::Network::NetworkReachabilityManager::SetReachabilityQuery([&] { return online; });
    auto* object = Engine::GameObject::Create("Network");
    object->AddComponent<Tools::Network::NetworkReachabilityManager>();
    auto* push = object->AddComponent<Tools::Notification::NotificationManager>();
    driver.Step(3);
    EXPECT_EQ(push->pushInitializations, 0);
    online = true;
    // Three connected frames must give one initialisation, not three: the change of state starts
    // it, not the state itself.
    driver.Step(3);
    EXPECT_EQ(push->pushInitializations, 1);
    online = false;
    // The outage needs a frame of its own; if online went back to true before a step, the manager
    // would never see the loss.
    driver.Step();
    online = true;
    driver.Step(2);
    EXPECT_EQ(push->pushInitializations, 2);
    Tools::Network::NetworkReachabilityManager::SetReachabilityQuery(nullptr);
}

TEST(Reachability, ANetworkThatComesBeforeTheFirstFrameCheckStillStartsTheServices)
{
    Tests::FrameDriver driver;
    int queries = 0;
    // The counter is compared before it grows: the first call tests 0 > 0 and answers offline, and
    // every later call answers online.
    Tools::Network::NetworkReachabilityManager::SetReachabilityQuery([&] { return queries++ > 0; }); // offline only at start
    auto* object = Engine::GameObject::Create("Network");
    object->AddComponent<Tools::Network::NetworkReachabilityManager>();
    auto* push = object->AddComponent<Tools::Notification::NotificationManager>();
    driver.Step(3);
    EXPECT_EQ(push->pushInitializations, 1);
    Tools::Network::NetworkReachabilityManager::SetReachabilityQuery(nullptr);
}

TEST_F(StartupTest, EveryStartForgetsTheLastSourceLanguageAndAFailingLoadStepStillEndsTheLoad)
{
    // Stored before Start under the prefixed key, as an earlier run would have left it; the check
    // for "auto" below shows that it was overwritten.
    Platform::PlatformServices::Preferences().SetString("testing-sourceLanguageCode", "fr");
    Start();
    // The UI-language setting vanishes before the parameters load: that step fails, the others still run.
    auto& records = AppStorageManager::instance->allAppData;
    // The record is removed after Start but before the first frame, because the parameters load
    // during the frames; the lookup then raises inside that load step.
    std::erase_if(records, [](const Tools::Storage::AppData& record) { return record.label == "language"; });
    driver.Step(2);
    EXPECT_TRUE(log.Contains("No data found with key : language"));
    EXPECT_EQ(Platform::PlatformServices::Preferences().GetString("testing-sourceLanguageCode"), "auto");
    EXPECT_TRUE(Managers::AppManager::instance->isDone);
    EXPECT_EQ(Tools::Router::PageRouter::instance->activePageName, "Screen_Capture");
}

TEST_F(StartupTest, AFirstLaunchWithAFontIndexBeyondTheListSkipsOnlyTheFontProperty)
{
    // The index is read from both local stores; the secure one wins.
    Platform::PlatformServices::Preferences().SetInt("testing-fontID", 99);
    Platform::PlatformServices::SecureStore().Set("testing-fontID", "99");
    Start();
    driver.Step(2);
    // The store keeps 99 as it is and does not clamp it, so the range has to be handled where the
    // font list is indexed.
    EXPECT_EQ(AppStorageManager::instance->GetIntAppDataValueFromKey("fontID"), 99);
    // The properties wait for analytics, which the network starts.
    Analytics::instance()->LaunchAnalytics();
    Analytics::instance()->InitializeAnalyticsOnConnectivity();
    driver.Step();
    const auto records = Tests::AnalyticsRecords();
    EXPECT_EQ(std::count(records.begin(), records.end(), R"({"userProperty":"app_translation_color","value":"FFFFFF    000000"})"), 1);
    // No record may mention the font at all, while the colour property above is written exactly
    // once: the bad index costs one property, not the whole group.
    EXPECT_FALSE(std::any_of(records.begin(), records.end(), [](const std::string& r) { return r.find("app_font") != std::string::npos; }));
    EXPECT_EQ(Tools::Router::PageRouter::instance->activePageName, "Screen_Capture");
}

TEST_F(StartupTest, EveryStepFailsAloneAndTheNextRunsInOrder)
{
    // A start-up object without the store, the UI-language manager and the configuration manager: each step that
    // needs one logs its own text, and the sequence still reaches its end.
    auto* managers = Engine::GameObject::Create("Managers");
    managers->AddComponent<Tools::Router::PageRouter>();
    managers->AddComponent<Managers::AppManager>();
    // This object is active from its creation, so adding the component runs the sequence at once
    // and the log can be read before any frame.
    Engine::GameObject::Create("AppInit")->AddComponent<Tools::Initializer::AppInitManager>();

    const std::vector<std::string> expected {
        "-- API de rendu utilisée : ",
        "Could not create device UUID -> ",
        "Could not init storage -> ",
        "Could not init config from web service -> ",
        "Could not init app languages -> ",
        "-- Could not init Project Config Manager",
    };
    const auto lines = log.Lines();
    // Each search starts just past the previous match. If one text is found at index 4, the next
    // is looked for from 5 on, so a text logged too early counts as missing, while unrelated lines
    // in between are ignored.
    size_t at = 0;
    for (const auto& text : expected) {
        auto found = std::find_if(lines.begin() + static_cast<std::ptrdiff_t>(at), lines.end(),
            [&](const std::string& line) { return line.find(text) != std::string::npos; });
        // This has to be an ASSERT: going on with the end iterator would put the next start beyond
        // the end of the list.
        ASSERT_NE(found, lines.end()) << "missing or out of order: " << text;
        at = static_cast<size_t>(found - lines.begin()) + 1;
    }
    driver.Step(2);
    EXPECT_EQ(Tools::Router::PageRouter::instance->activePageName, "Screen_Capture");
}

// Both conditions must hold: a diagonal above 6.5 inches, and a longer side divided by the shorter
// one, in whole numbers, below 2.
TEST(DeviceInfo, ATabletIsLargerThanSixAndAHalfInchesAndLessThanTwiceAsLongAsWide)
{
    using Tools::Device::DeviceInfo;
    struct Case {
        int width, height;
        double dpi;
        DeviceInfo::DeviceType type;
    };
    // The first row has a diagonal of 2560 pixels, and 2560 / 264 is about 9.7 inches. The third
    // has about 2577, which at 400 dpi is 6.44 and just under the limit. The two rows near the 2:1
    // shape differ by one pixel, which moves the quotient from 2 to 1.
    const Case cases[] = {
        { 1536, 2048, 264, DeviceInfo::DeviceType::Tablet }, // 9.7 in, 4:3
        { 2048, 1536, 264, DeviceInfo::DeviceType::Tablet }, // the same held sideways
        { 1080, 2340, 400, DeviceInfo::DeviceType::Phone },  // 6.4 in
        { 1000, 2000, 100, DeviceInfo::DeviceType::Phone },  // large but exactly twice as long: 2 is not below 2
        { 1000, 1999, 100, DeviceInfo::DeviceType::Tablet }, // integer division gives 1
        { 0, 0, 0, DeviceInfo::DeviceType::Phone },          // no screen reported
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeviceInfo::GetDeviceType(c.width, c.height, c.dpi), c.type) << c.width << "x" << c.height << " @" << c.dpi;
    // A 3-4-5 triangle: 300 by 400 pixels has a diagonal of 500, which at 100 dpi is 5 inches.
    EXPECT_DOUBLE_EQ(DeviceInfo::DeviceDiagonalSizeInInches(300, 400, 100), 5.0);
}
