/*
 * Drives the analytics through a run of frames and compares what was recorded, as JSON lines in
 * order. SetUp builds the store before it takes the shared analytics instance; NetworkComes then
 * starts a connection, and the frames that follow let its waits run out. The cases cover a ready
 * client, one that is not ready, calls made offline, calls made when enabled, a close with a
 * restart, and text that is not UTF-8. The platform services are reset on both sides of a case.
 */
#include "Engine/Core/GameObject.h"
#include "Platform/Services/PlatformServices.h"
#include "Scripts/Analytics.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"
#include "Support/AnalyticsRecords.h"
#include "Support/FrameDriver.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Corvane::Scripts::Analytics;
using Corvane::Scripts::Tools::Storage::AppStorageManager;
using Corvane::Scripts::Tools::Storage::BuildModeEnum;
using Records = std::vector<std::string>;

namespace {

struct AnalyticsTest : testing::Test {
    Tests::FrameDriver driver { 0.1 };
    Tests::LogCapture log;
    AppStorageManager* store = nullptr;
    Analytics* analytics = nullptr;

    void SetUp() override
    {
        Platform::PlatformServices::Reset();
        // The store comes first: the ready flag of the analytics lives in it, under
        // "isAnalyticsReady".
        store = Engine::GameObject::Create("Storage")->AddComponent<AppStorageManager>();
        store->bm = BuildModeEnum::Testing;
        store->Init();
        analytics = Analytics::instance();
    }
    void TearDown() override { Platform::PlatformServices::Reset(); }

    // What the reachability watcher does when the network comes.
    void NetworkComes()
    {
        analytics->LaunchAnalytics();
        analytics->InitializeAnalyticsOnConnectivity();
    }
};

TEST_F(AnalyticsTest, AReadyClientIsEnabledAtTheFirstReadAndOpensTheAppOneSecondLater)
{
    NetworkComes();
    EXPECT_TRUE(analytics->isAnalyticsEnabled);
    // 0.9 s is short of the one-second delay and 0.2 s more passes it, so the two checks close in
    // on the moment from both sides.
    driver.RunFor(0.9);
    EXPECT_EQ(Tests::AnalyticsRecords(), Records {});
    driver.RunFor(0.2);
    EXPECT_EQ(Tests::AnalyticsRecords(), Records { R"({"event":"app_open"})" });
    EXPECT_TRUE(log.Contains(R"([analytics] {"time")"));
}

TEST_F(AnalyticsTest, AClientThatIsNotReadyIsReadFiveTimesThenTheAppOpenIsStillRecorded)
{
    analytics->LaunchAnalytics();
    // Cleared after the launch and before the reads begin, so the client looks not ready from the
    // first read on.
    store->UpdateAppDataList("isAnalyticsReady", false);
    analytics->InitializeAnalyticsOnConnectivity();
    analytics->SetFontUserProperty("Andika");
    driver.RunFor(4.9);
    // Made during the wait: this event is dropped, while the font set above is kept for a later
    // start.
    analytics->AddSpeakEvent();
    EXPECT_FALSE(analytics->isAnalyticsEnabled);
    EXPECT_EQ(Tests::AnalyticsRecords(), Records {});
    // This passes the fifth second, where the wait gives up and the app-open is recorded with the
    // analytics still off.
    driver.RunFor(0.2);
    EXPECT_EQ(Tests::AnalyticsRecords(), Records { R"({"event":"app_open"})" });

    // The wait has ended: a client ready later is seen at the next network start, with the value kept.
    store->UpdateAppDataList("isAnalyticsReady", true);
    driver.RunFor(2);
    EXPECT_FALSE(analytics->isAnalyticsEnabled);
    NetworkComes();
    driver.Step();
    EXPECT_EQ(Tests::AnalyticsRecords().back(), R"({"userProperty":"app_font","value":"Andika"})");
}

TEST_F(AnalyticsTest, OfflineEachWaitingPropertyKeepsItsLatestValueAndTheOthersAreDropped)
{
    analytics->SetLanguageUserProperty("Français");
    analytics->SetLanguageUserProperty("日本語");
    analytics->SetFontUserProperty("Andika");
    analytics->SetColorUserProperty("FFFFFF    000000");
    analytics->SetImageEditionProperty("crop");
    analytics->SetImageEditionProperty("drawing");
    // From here on nothing is kept: these three properties and the two events are missing from the
    // records below.
    analytics->SetConfusionsUserProperty("b d");
    analytics->SetDisplayPersoProperty();
    analytics->SetSwitchToLandscapeProperty();
    analytics->AddOCREvent(3, 12);
    analytics->AddTranslationEvent("fr", "en");
    driver.RunFor(10);
    EXPECT_EQ(Tests::AnalyticsRecords(), Records {});

    NetworkComes();
    // One frame is enough for the kept values; the app-open is due a second after the start and so
    // is not in this list yet.
    driver.Step();
    EXPECT_EQ(Tests::AnalyticsRecords(), (Records {
                                             R"({"userProperty":"app_language","value":"日本語"})",
                                             R"({"userProperty":"app_font","value":"Andika"})",
                                             R"({"userProperty":"app_translation_color","value":"FFFFFF    000000"})",
                                             R"({"userProperty":"image_edition","value":"drawing"})",
                                         }));
    driver.RunFor(3);
    EXPECT_EQ(Tests::AnalyticsRecords().size(), 5u); // and the app-open, nothing sent twice
}

TEST_F(AnalyticsTest, WhenEnabledEveryEventAndPropertyIsRecordedOnceWithItsParameters)
{
    NetworkComes();
    // Past the one-second delay, so that the app-open is recorded first and the list below starts
    // with it.
    driver.RunFor(1.5);
    analytics->AddOCREvent(3, 12);
    // The first argument is recorded as TranslationLanguage and the second as
    // TranslationOriginalLanguage, so this stands for a translation from "en" into "fr".
    analytics->AddTranslationEvent("fr", "en");
    analytics->AddSpeakEvent();
    analytics->SetConfusionsUserProperty("b d");
    analytics->SetDisplayPersoProperty();
    analytics->SetSwitchToLandscapeProperty();
    analytics->SetLanguageUserProperty("English");
    driver.Step(3);

    EXPECT_EQ(Tests::AnalyticsRecords(), (Records {
                                             R"({"event":"app_open"})",
                                             R"({"event":"OCR","parameters":{"OCRLineCount":3,"OCRWordCount":12}})",
                                             R"({"event":"Translation","parameters":{"TranslationLanguage":"fr","TranslationOriginalLanguage":"en"}})",
                                             R"({"event":"TextToSpeech"})",
                                             R"({"userProperty":"app_confusions","value":"b d"})",
                                             R"({"userProperty":"display_perso","value":"toggle page"})",
                                             R"({"userProperty":"full_screen","value":"switch to landscape"})",
                                             R"({"userProperty":"app_language","value":"English"})",
                                         }));
}

TEST_F(AnalyticsTest, AfterCloseNothingIsRecordedAndANewNetworkStartEnablesAgain)
{
    NetworkComes();
    driver.RunFor(1.5);
    analytics->CloseAnalytics();
    EXPECT_FALSE(store->GetBoolAppDataValueFromKey("isAnalyticsReady"));
    analytics->AddSpeakEvent();
    analytics->SetLanguageUserProperty("English");
    driver.Step(3);
    // AnalyticsEvents leaves out the app-open, which was recorded before the close.
    EXPECT_EQ(Tests::AnalyticsEvents(), Records {});

    NetworkComes();
    driver.Step();
    analytics->AddSpeakEvent();
    EXPECT_EQ(Tests::AnalyticsEvents(), Records { R"({"event":"TextToSpeech"})" });
    EXPECT_EQ(Tests::AnalyticsRecords().back(), R"({"event":"TextToSpeech"})");
    // Index 0 is the app-open of the first start. The language set while closed was kept and goes
    // out at the restart, ahead of the speak event.
    EXPECT_EQ(Tests::AnalyticsRecords().at(1), R"({"userProperty":"app_language","value":"English"})");
}

TEST_F(AnalyticsTest, TextThatIsNotUtf8IsRecordedWithoutThrowing)
{
    NetworkComes();
    driver.Step();
    // The byte 0xFF does not occur in UTF-8, so a strict JSON writer would refuse this string.
    analytics->AddTranslationEvent(std::string("f\xff"), "en");
    const auto records = Tests::AnalyticsRecords();
    // One frame after the start the app-open is not yet due, so the translation is the one record.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_NE(records[0].find(R"("TranslationOriginalLanguage":"en")"), std::string::npos);
}

}
