/*
 * Sends push messages through the notification manager and checks what the user would see and
 * which links would be opened. The fixture swaps in a recording link opener and an in-memory
 * notification list, then each manager test feeds messages either directly to OnMessageReceived or
 * through a message source that is read as simulated frames pass. The services are global, so they
 * are reset before and after each fixture test, and settings have to be in place before the
 * message that needs them arrives. A separate table test covers the rule that decides which links
 * count as secure.
 */
#include "App/PlatformSetup.h"
#include "Engine/Core/GameObject.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Environment/Environment.h"
#include "Platform/Folders/IFolders.h"
#include "Platform/Links/DesktopLinkOpener.h"
#include "Platform/Links/MemoryLinkOpener.h"
#include "Platform/Notifications/MemoryNotifications.h"
#include "Platform/Process/Presence.h"
#include "Platform/Services/PlatformServices.h"
#include "Scripts/Tools/Notification/InboxMessageSource.h"
#include "Scripts/Tools/Notification/MemoryPushMessageSource.h"
#include "Scripts/Tools/Notification/NotificationManager.h"
#include "Scripts/Tools/Notification/SecureWebLink.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"
#include "Support/FrameDriver.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Corvane::Scripts::Tools::Notification::InboxMessageSource;
using Corvane::Scripts::Tools::Notification::MemoryPushMessageSource;
using Corvane::Scripts::Tools::Notification::NotificationManager;
using Corvane::Scripts::Tools::Notification::PushMessage;
using Corvane::Scripts::Tools::Notification::SecureWebLink;
using Corvane::Scripts::Tools::Storage::AppStorageManager;
using Corvane::Scripts::Tools::Storage::BuildModeEnum;
using Platform::PlatformServices;
using Argv = std::vector<std::string>;

namespace {

// Title and body stay empty, so a test that sends this exercises the redirect alone.
PushMessage Redirecting(const std::string& target) { return { "", "", { { "Redirect", target } } }; }

// Shared setup for the manager tests. The opener's callback captures this fixture and writes to
// its started list, so the services must let go of the opener before the fixture dies; TearDown
// resets them while the members are still alive.
struct NotificationManagerTest : testing::Test {
    Tests::FrameDriver driver { 0.1 };
    Tests::LogCapture log;
    // Not owned here: the component belongs to the game object created in SetUp.
    AppStorageManager* store = nullptr;
    // A plain view of the object handed to PlatformServices, valid only until the services are
    // reset or given another one.
    Platform::MemoryNotifications* notifications = nullptr;
    // What the desktop opener would have started.
    std::vector<Argv> started;
    // Full path of the program, which the tests expect as the first element of every recorded
    // command.
    fs::path opener;

    void SetUp() override
    {
        // Comes first because the folder lookup and the setters below all act on the global
        // services; resetting later would throw that setup away.
        PlatformServices::Reset();
        // A program named xdg-open on the opener's PATH: it is found but never run, the starter records it.
        const fs::path bin = PlatformServices::Folders().CacheFolder() / "bin";
        fs::create_directories(bin);
        opener = bin / "xdg-open";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its permissions change.
        std::ofstream(opener) << "#!/bin/sh\n";
        // A file written through a stream gets no execute bit, and a search for a program to run
        // needs one.
        fs::permissions(opener, fs::perms::owner_all);
        PlatformServices::SetLinkOpener(std::make_unique<Platform::DesktopLinkOpener>(bin.string(), Platform::Presence::Desktop,
            [this](const Argv& argv) {
                // Returning true reports a successful start, so the opener behaves as if the
                // program had been launched.
                started.push_back(argv);
                return true;
            }));
        auto shown = std::make_unique<Platform::MemoryNotifications>();
        // Taken before the move, because the unique pointer is null afterwards.
        notifications = shown.get();
        PlatformServices::SetNotifications(std::move(shown));
        store = Engine::GameObject::Create("Storage")->AddComponent<AppStorageManager>();
        store->bm = BuildModeEnum::Testing;
        store->Init();
        // Marks the client as ready, the normal case. The test without a ready client sets this
        // back to false to reach the three second fallback.
        store->UpdateAppDataList("isAnalyticsReady", true);
    }
    void TearDown() override { PlatformServices::Reset(); }

    void ConfigureStorePage(const std::string& url)
    {
        // Loaded with an empty environment table, so variables set on the machine that runs the
        // tests cannot change the outcome.
        auto configuration = std::make_unique<Platform::Configuration>(Platform::Configuration::Load(
            fs::path(QUILBO_SOURCE_DIR) / "Resources" / "config.json", App::Identity(), Platform::Environment::FromTable({})));
        // Changes the loaded copy in memory only; the packaged file stays as it is.
        configuration->Set("storePageUrl", url);
        PlatformServices::SetConfig(std::move(configuration));
    }

    // The manager on its object with a source of its own, started.
    NotificationManager* StartManager(MemoryPushMessageSource** source)
    {
        // The caller gets a raw pointer through the out parameter while the manager takes
        // ownership, so the pointer must not be used once the manager drops its source. The source
        // is set before the first step, so the manager already has it when it starts.
        auto* manager = Engine::GameObject::Create("NetworkReachability")->AddComponent<NotificationManager>();
        auto owned = std::make_unique<MemoryPushMessageSource>();
        *source = owned.get();
        manager->SetMessageSource(std::move(owned));
        driver.Step();
        return manager;
    }
};

// The decision depends on how the link is built, not on whether it mentions https somewhere.
TEST(SecureWebLinkTest, OnlyAnAbsoluteHttpsUrlWithAHostIsASecureWebLink)
{
    struct Case {
        const char* link;
        bool secure;
    };
    const std::vector<Case> cases {
        { "https://example.org", true },
        { "https://example.org/a b?q=1#top", true },
        { "HTTPS://Example.org/", true },
        { "https://user@example.org:8443/page", true },
        { "https://[2001:db8::1]/", true },
        { "javascript:alert(1)//https://example.org", false },
        { "file:///etc/passwd#https", false },
        { "intent://scan/#Intent;scheme=https;end", false },
        { "http://x", false },
        { "https://", false },
        { "https:///path", false },
        { "https://user@/path", false },
        { "https:example.org", false },
        { "httpsx://example.org", false },
        { " https://example.org", false },
        { "https://exa mple.org/", false },
        { "https://example.org/\nline", false },
        { "https://example.org/\x7f", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(SecureWebLink::IsSecureWebLink(c.link), c.secure) << c.link;
}

TEST_F(NotificationManagerTest, ARedirectIsOpenedOnlyWhenItIsASecureWebLinkAndThenAsOneArgument)
{
    MemoryPushMessageSource* source = nullptr;
    auto* manager = StartManager(&source);
    // The last entry, "store", shows that the keyword is case sensitive: only the exact "Store"
    // selects the store page, and anything else has to pass as a link.
    for (const char* refused : { "javascript:alert(1)//https://example.org", "file:///etc/passwd#https",
             "intent://scan/#Intent;scheme=https;end", "http://x", "", "   ", "store" })
        manager->OnMessageReceived(Redirecting(refused));
    // A secure link under another key is not followed.
    manager->OnMessageReceived({ "", "", { { "Other", "https://example.org" } } });
    EXPECT_EQ(started, std::vector<Argv> {});
    EXPECT_TRUE(log.Contains("neither \"Store\" nor a secure web link"));
    // The refusal is logged without the refused target, so text from a message does not reach the
    // log.
    EXPECT_FALSE(log.Contains("etc/passwd"));

    // Outer blanks are trimmed before the check, since a link with a leading space would be
    // refused. The inner space survives inside a single argument: the command has exactly two
    // elements, the program and the whole link, and nothing splits it at the space.
    manager->OnMessageReceived(Redirecting("  https://example.org/a b\t"));
    EXPECT_EQ(started, (std::vector<Argv> { { opener.string(), "https://example.org/a b" } }));
}

TEST_F(NotificationManagerTest, StoreOpensTheConfiguredStorePageAndNothingWhenNoneIsConfigured)
{
    MemoryPushMessageSource* source = nullptr;
    auto* manager = StartManager(&source);
    manager->OnMessageReceived(Redirecting("Store"));
    EXPECT_EQ(started, std::vector<Argv> {});
    EXPECT_TRUE(log.Contains("Store page: none is configured"));

    // The configuration is replaced after the manager has started, so this passes only if the
    // store page is looked up when the message arrives and not remembered from the start.
    ConfigureStorePage("https://store.example.org/quilbo");
    manager->OnMessageReceived(Redirecting("Store"));
    EXPECT_EQ(started, (std::vector<Argv> { { opener.string(), "https://store.example.org/quilbo" } }));
}

TEST_F(NotificationManagerTest, MessagesWaitForTheNetworkThenEachIsShownAndFollowedOnceWhateverTheReconnections)
{
    MemoryPushMessageSource* source = nullptr;
    auto* manager = StartManager(&source);
    source->queued.push_back({ "New in Quilbo", "Read PDF pages", { { "Redirect", "https://example.org/news" } } });
    // Ten seconds is far longer than the reading interval checked below, so the message is not
    // merely waiting for its turn.
    driver.RunFor(10);
    EXPECT_EQ(source->queued.size(), 1u); // nobody listens yet: the message stays with its source

    // The network comes, goes and comes back twice: the handler is still added once.
    for (int start = 0; start < 3; ++start) {
        // Each call counts as one initialization, hence the expected 3, but a second handler would
        // show the message or open its link again.
        manager->InitializePushOnConnectivity();
        driver.RunFor(1.5);
    }
    EXPECT_TRUE(manager->isRegistered);
    EXPECT_TRUE(manager->isNotificationManager);
    EXPECT_EQ(manager->pushInitializations, 3);
    EXPECT_EQ(started, (std::vector<Argv> { { opener.string(), "https://example.org/news" } }));
    ASSERT_EQ(notifications->shown.size(), 1u);
    EXPECT_EQ(notifications->shown[0].title, "New in Quilbo");
    EXPECT_EQ(notifications->shown[0].body, "Read PDF pages");

    // While the app runs, a message is read within two seconds.
    source->queued.push_back({ "Tip", "", {} });
    driver.RunFor(2.1);
    EXPECT_EQ(notifications->shown.size(), 2u);
    // The second message has no Redirect, so it adds a notification and no new command.
    EXPECT_EQ(started.size(), 1u);
}

TEST_F(NotificationManagerTest, WithoutAReadyClientTheHandlerIsStillAddedAfterThreeSeconds)
{
    // Undoes the fixture's ready flag before the manager starts.
    store->UpdateAppDataList("isAnalyticsReady", false);
    MemoryPushMessageSource* source = nullptr;
    auto* manager = StartManager(&source);
    source->queued.push_back(Redirecting("https://example.org/"));
    manager->InitializePushOnConnectivity();
    // Stops just short of the three second limit; the next 0.2 seconds bring the total to 3.1 and
    // cross it.
    driver.RunFor(2.9);
    EXPECT_EQ(started.size(), 0u);
    driver.RunFor(0.2);
    // The flag stays false although messages are now handled, so it must not be read as a sign
    // that the handler is missing.
    EXPECT_FALSE(manager->isNotificationManager);
    EXPECT_EQ(started.size(), 1u);
}

TEST_F(NotificationManagerTest, TheInboxGivesEachDroppedFileOnceInNameOrderAndSetsAsideWhatIsNoMessage)
{
    const fs::path inbox = PlatformServices::Folders().DataFolder() / "inbox";
    // StartManager is bypassed on purpose: with no source set, the manager falls back to reading
    // the inbox folder.
    auto* manager = Engine::GameObject::Create("NetworkReachability")->AddComponent<NotificationManager>();
    driver.Step();
    ASSERT_TRUE(fs::is_directory(inbox)); // made at start, for whoever drops messages
    // Written before the first file, so the expected order can only come from the names. The
    // number in "n" is not text, yet it does not spoil the message or its Redirect.
    std::ofstream(inbox / "2-second.json") << R"({"notification": {"title": "Second"}, "data": {"Redirect": "https://example.org/2", "n": 2}})";
    // A body that is not text is read as empty, and the title is still shown.
    std::ofstream(inbox / "1-first.json") << R"({"notification": {"title": "First", "body": 7}})";
    std::ofstream(inbox / "3-broken.json") << R"({"notification": )";
    std::ofstream(inbox / "4-list.json") << R"(["not", "an", "object"])";
    // One byte over the limit, the smallest size that is too large.
    std::ofstream(inbox / "5-large.json") << std::string(InboxMessageSource::kMaxFileBytes + 1, ' ');
    // Without the .json ending the file is not treated as a message, so it is neither read nor
    // renamed.
    std::ofstream(inbox / "notes.txt") << "not a message file";

    manager->InitializePushOnConnectivity();
    driver.RunFor(1.5);

    ASSERT_EQ(notifications->shown.size(), 2u);
    EXPECT_EQ(notifications->shown[0].title, "First");
    EXPECT_EQ(notifications->shown[0].body, "");
    EXPECT_EQ(notifications->shown[1].title, "Second");
    EXPECT_EQ(started, (std::vector<Argv> { { opener.string(), "https://example.org/2" } }));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(inbox))
        left.push_back(entry.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted before the comparison.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string> { "3-broken.json.rejected", "4-list.json.rejected", "5-large.json.rejected", "notes.txt" }));
    EXPECT_TRUE(log.Contains("3-broken.json is not a readable message"));

    // Files already shown are gone and those renamed to .rejected are not picked up again, so more
    // time brings nothing new.
    driver.RunFor(5);
    EXPECT_EQ(notifications->shown.size(), 2u);
}

TEST_F(NotificationManagerTest, AHeadlessOpenerOpensNothingAndSaysWhatItWouldHaveOpened)
{
    // Uses the same program folder as the fixture, so xdg-open can still be found and the headless
    // presence is the only reason nothing starts.
    PlatformServices::SetLinkOpener(std::make_unique<Platform::DesktopLinkOpener>(opener.parent_path().string(), Platform::Presence::Headless,
        [this](const Argv& argv) {
            started.push_back(argv);
            return true;
        }));
    MemoryPushMessageSource* source = nullptr;
    StartManager(&source)->OnMessageReceived(Redirecting("https://example.org/"));
    EXPECT_EQ(started, std::vector<Argv> {});
    EXPECT_TRUE(log.Contains("would open https://example.org/"));
}

}
