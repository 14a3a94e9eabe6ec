/*
 * Exercises the rating prompt from the decision to ask, through the click that opens the store
 * page, to the message shown when no page can be opened. The fixture puts an in-memory link opener
 * and a storage component in place, so results are read from the opener's list, the stored
 * askForRating and askForRatingCount values, and the StoreUnavailable object. Cases that need a
 * store address or a layout prepare them before their first call to RatingsManager::instance(),
 * because without a layout that call makes a manager of its own.
 */
#include "App/PlatformSetup.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Environment/Environment.h"
#include "Platform/Links/MemoryLinkOpener.h"
#include "Platform/Services/PlatformServices.h"
#include "Scene/PagesLayout.h"
#include "Scripts/Tools/Ratings/RatingsManager.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"
#include "Support/FrameDriver.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using Corvane::Scripts::Tools::Ratings::RatingsManager;
using Corvane::Scripts::Tools::Storage::AppStorageManager;
using Corvane::Scripts::Tools::Storage::BuildModeEnum;
using Platform::PlatformServices;

namespace {

struct RatingsManagerTest : testing::Test {
    Tests::FrameDriver driver;
    Tests::LogCapture log;
    AppStorageManager* store = nullptr;
    // Not owned: the services hold the opener once SetUp has moved it in, so this pointer is good
    // only until they are reset.
    Platform::MemoryLinkOpener* opener = nullptr;

    void SetUp() override
    {
        PlatformServices::Reset();
        auto links = std::make_unique<Platform::MemoryLinkOpener>();
        opener = links.get();
        PlatformServices::SetLinkOpener(std::move(links));
        store = Engine::GameObject::Create("Storage")->AddComponent<AppStorageManager>();
        // The mode is set ahead of Init, so that Init can already see it.
        store->bm = BuildModeEnum::Testing;
        store->Init();
    }
    void TearDown() override { PlatformServices::Reset(); }

    void ConfigureStorePage(const std::string& url)
    {
        // Starts from the application's own config file and overrides one key. The empty table is
        // used in place of the machine's environment, so local variables do not change the
        // outcome.
        auto configuration = std::make_unique<Platform::Configuration>(Platform::Configuration::Load(
            std::filesystem::path(QUILBO_SOURCE_DIR) / "Resources" / "config.json", App::Identity(), Platform::Environment::FromTable({})));
        configuration->Set("storePageUrl", url);
        PlatformServices::SetConfig(std::move(configuration));
    }

    // The laid-out manager and its message, over the pages.
    Engine::GameObject* BuildLayout()
    {
        auto* canvas = Scene::BuildPagesLayout();
        driver.Step();
        return canvas;
    }
};

TEST_F(RatingsManagerTest, AsksAtTheFirstCallThenOnceInFourUntilTheReaderHasAnswered)
{
    auto* ratings = RatingsManager::instance();
    struct Call {
        bool asks;
        int countAfter;
    };
    // The call that finds 0 asks, and the fourth call wraps the count. The counts found are 0, 1,
    // 2, 3, 0, so the first and fifth calls ask.
    const std::vector<Call> calls { { true, 1 }, { false, 2 }, { false, 3 }, { false, 0 }, { true, 1 } };
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ratings->ShouldShowPopup(), calls[i].asks);
        EXPECT_EQ(store->GetIntAppDataValueFromKey("askForRatingCount"), calls[i].countAfter);
    }

    // From 2, five counted calls would pass through 0 and end at 3. The unchanged 2 at the end
    // shows that a false askForRating stops the counting as well as the asking.
    store->EditAppData("askForRatingCount", 2);
    store->EditAppData("askForRating", false);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(ratings->ShouldShowPopup());
    EXPECT_EQ(store->GetIntAppDataValueFromKey("askForRatingCount"), 2);
}

TEST_F(RatingsManagerTest, RatingOpensTheConfiguredStorePageAndNeverAsksAgain)
{
    ConfigureStorePage("https://store.example.org/apps/quilbo");
    auto* canvas = BuildLayout();
    auto* ratings = RatingsManager::instance();
    ASSERT_EQ(ratings->gameObject(), canvas);

    ratings->OnRateClick();

    EXPECT_EQ(opener->opened, (std::vector<std::string> { "https://store.example.org/apps/quilbo" }));
    EXPECT_FALSE(store->GetBoolAppDataValueFromKey("askForRating"));
    EXPECT_FALSE(ratings->ShouldShowPopup());
    EXPECT_FALSE(canvas->FindChild("StoreUnavailable")->activeSelf());
}

TEST_F(RatingsManagerTest, WithoutAStorePageTheReaderIsToldSoAndIsNotAskedAgain)
{
    // No store address is set in this case, so the click has nothing to hand to the opener.
    auto* canvas = BuildLayout();
    auto* message = canvas->FindChild("StoreUnavailable");
    ASSERT_NE(message, nullptr);
    // Over every page.
    EXPECT_EQ(canvas->GetChild(canvas->childCount() - 1), message);

    RatingsManager::instance()->OnRateClick();
    driver.Step();

    EXPECT_TRUE(opener->opened.empty());
    EXPECT_TRUE(message->activeSelf());
    EXPECT_FALSE(store->GetBoolAppDataValueFromKey("askForRating"));

    // Goes through the button's own event, so the connection between button and message is tested
    // too.
    message->FindChild("Panel/OK")->GetComponent<Engine::UI::Button>()->onClick.Invoke();
    EXPECT_FALSE(message->activeSelf());
}

TEST_F(RatingsManagerTest, AStorePageTheSystemCannotOpenShowsTheMessage)
{
    ConfigureStorePage("https://store.example.org/apps/quilbo");
    // The address is present but opening it fails. The reader's answer is still stored, so a
    // failed opening does not bring the question back.
    opener->refuse = true;
    auto* canvas = BuildLayout();

    RatingsManager::instance()->OnRateClick();

    EXPECT_TRUE(canvas->FindChild("StoreUnavailable")->activeSelf());
    EXPECT_FALSE(store->GetBoolAppDataValueFromKey("askForRating"));
}

TEST_F(RatingsManagerTest, WithoutALayoutAManagerIsMadeOnceAndRatingStillWorks)
{
    auto* first = RatingsManager::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(RatingsManager::instance(), first);

    // With no pages built there is no message to show: the click logs that instead, and still
    // stores the answer.
    first->OnRateClick();

    EXPECT_FALSE(store->GetBoolAppDataValueFromKey("askForRating"));
    EXPECT_TRUE(log.Contains("no message is laid out"));
}

}
