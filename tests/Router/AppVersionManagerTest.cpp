/*
 * Checks how an app upgrade is detected: the running version, supplied by a query the fixture
 * installs, is compared with the one saved under "applicationVersion" in the settings store. The
 * upgrade tests write the saved side with EditAppData, assign runningVersion, call
 * HasAppVersionUpgrade and read the setting back, because the check itself may store a new value.
 * The query, the key name and the platform services are static state that outlives a test, so
 * TearDown puts them back. A separate test ties the built-in version and build number to the
 * project line of CMakeLists.txt.
 */
#include "Engine/Core/GameObject.h"
#include "Platform/Preferences/IPreferences.h"
#include "Platform/Services/PlatformServices.h"
#include "Scripts/Managers/AppManager.h"
#include "Scripts/Tools/AppVersion/AppVersionManager.h"
#include "Scripts/Tools/AppVersion/BuildVersion.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"
#include "Support/FrameDriver.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

using Corvane::Scripts::Tools::AppVersion::AppVersionManager;
using Corvane::Scripts::Tools::Storage::AppStorageManager;
using Corvane::Scripts::Tools::Storage::BuildModeEnum;

namespace {

struct AppVersionTest : testing::Test {
    Tests::FrameDriver driver;
    Tests::LogCapture log;
    AppStorageManager* store = nullptr;
    std::string runningVersion;

    void SetUp() override
    {
        Platform::PlatformServices::Reset();
        // The lambda reads runningVersion when it is called, so a test changes the version by
        // assigning the member. It captures the fixture and must be removed before the fixture
        // dies.
        AppVersionManager::SetCurrentVersionQuery([this] { return runningVersion; });
        store = Engine::GameObject::Create("Storage")->AddComponent<AppStorageManager>();
        store->bm = BuildModeEnum::Testing;
        store->Init();
    }
    void TearDown() override
    {
        AppVersionManager::SetCurrentVersionQuery(nullptr);
        // One test points the manager at another key; without this the tests after it would look
        // up that name.
        AppVersionManager::SetKey("applicationVersion");
        Platform::PlatformServices::Reset();
    }

    std::string Saved() { return store->GetStringAppDataValueFromKey("applicationVersion"); }
};

}

TEST_F(AppVersionTest, ComparesMajorAndMinorApartAndStoresWhatDiffers)
{
    struct Case {
        std::string saved, current;
        bool upgrade;
        std::string storedAfter;
    };
    // An upgrade means that either number is greater: "3.1" to "2.5" counts because 5 > 1 although
    // the major fell, "2.3" to "2.3.7" does not because the third number is ignored.
    const std::vector<Case> cases {
        { "2.3", "2.3.7", false, "2.3" },
        { "2.3", "2.4.0", true, "2.4.0" },
        { "3.1", "2.5", true, "2.5" },
        { "2.5", "2.4", false, "2.4" },
        { "2.3.9", "3.0", true, "3.0" },
        { "10.2", "9.12", true, "9.12" },
    };
    for (auto& c : cases) {
        store->EditAppData("applicationVersion", c.saved);
        runningVersion = c.current;
        EXPECT_EQ(AppVersionManager::HasAppVersionUpgrade(), c.upgrade) << c.saved << " -> " << c.current;
        EXPECT_EQ(Saved(), c.storedAfter) << c.saved << " -> " << c.current;
        // A reported upgrade has stored the new version, so asking again compares equal numbers.
        EXPECT_FALSE(AppVersionManager::HasAppVersionUpgrade()) << "reported twice: " << c.saved << " -> " << c.current;
    }
    EXPECT_EQ(Platform::PlatformServices::Preferences().GetString("testing-applicationVersion"), "9.12");
}

TEST_F(AppVersionTest, WithNothingSavedTheCurrentVersionIsStoredAndNoUpgradeReported)
{
    runningVersion = "2.4.1";
    EXPECT_FALSE(AppVersionManager::HasAppVersionUpgrade());
    EXPECT_EQ(Saved(), "2.4.1");
    // The version is already stored here, yet IsFirstTime still answers true; it answers false
    // only after the GetSavedAppVersion call, so the order of these lines matters.
    EXPECT_TRUE(AppVersionManager::IsFirstTime());
    EXPECT_EQ(AppVersionManager::GetSavedAppVersion(), "2.4.1");
    EXPECT_FALSE(AppVersionManager::IsFirstTime());
}

TEST_F(AppVersionTest, AVersionWithoutTwoNumbersIsNoUpgradeStoresNothingAndNeverThrows)
{
    struct Case {
        std::string saved, current;
    };
    const std::vector<Case> cases {
        { "2.3", "2" },
        { "2.3", "2.x" },
        { "2.3", "beta" },
        { "2.3", "" },
        { "2.3", ".4" },
        { "v1.2", "2.4" },
        { "1..2", "2.4" },
    };
    for (auto& c : cases) {
        store->EditAppData("applicationVersion", c.saved);
        runningVersion = c.current;
        EXPECT_FALSE(AppVersionManager::HasAppVersionUpgrade()) << c.saved << " -> " << c.current;
        EXPECT_EQ(Saved(), c.saved) << c.saved << " -> " << c.current;
    }
    EXPECT_TRUE(log.Contains("App version check skipped"));

    // A key that names no setting is logged, not thrown.
    AppVersionManager::SetKey("noSuchSetting");
    runningVersion = "2.4";
    EXPECT_FALSE(AppVersionManager::HasAppVersionUpgrade());
    EXPECT_TRUE(log.Contains("No data found with key : noSuchSetting"));
}

TEST_F(AppVersionTest, WithoutASettingsStoreThereIsNoUpgrade)
{
    // The store pointer is dead once its object is destroyed, so this test must not call Saved().
    Engine::GameObject::Destroy(store->gameObject());
    driver.Step();
    runningVersion = "9.9";
    EXPECT_FALSE(AppVersionManager::HasAppVersionUpgrade());
}

TEST_F(AppVersionTest, TheBuildNumberComesFromTheAppManager)
{
    EXPECT_EQ(AppVersionManager::GetBuildNumber(), "0");
    auto* app = Engine::GameObject::Create("App")->AddComponent<Corvane::Scripts::Managers::AppManager>();
    app->buildNumber = 87;
    EXPECT_EQ(AppVersionManager::GetBuildNumber(), "87");
    AppVersionManager::SetCurrentVersionQuery(nullptr);
    EXPECT_FALSE(AppVersionManager::GetCurrentAppVersion().empty());
}

TEST(BuildVersionTest, TheRunningVersionAndBuildNumberAreTheProjectVersionsOfTheBuild)
{
    std::ifstream in(std::filesystem::path(QUILBO_SOURCE_DIR) / "CMakeLists.txt");
    const std::string cmake(std::istreambuf_iterator<char>(in), {});
    std::smatch project;
    ASSERT_TRUE(std::regex_search(cmake, project, std::regex(R"(project\(Quilbo VERSION (\d+\.\d+\.\d+)\.(\d+))")));
    EXPECT_EQ(Corvane::Scripts::Tools::AppVersion::BuildVersion::Version(), project[1].str());
    EXPECT_EQ(Corvane::Scripts::Tools::AppVersion::BuildVersion::BuildNumber(), std::stoi(project[2].str()));
    AppVersionManager::SetCurrentVersionQuery(nullptr);
    EXPECT_EQ(AppVersionManager::GetCurrentAppVersion(), project[1].str());
}
