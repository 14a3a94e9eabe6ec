/*
 * Checks how recognition results are announced: the detected language is saved, a single
 * replaceable handler is called for each kind of event, and outcome listeners, of which there may
 * be several, are told. Except in the last test, the manager's methods are called directly and no
 * run goes to the service. BeginRun hands out the number that ties a later FireTextRecognized or
 * FireTextError to its run. A listener is heard for as long as its subscription object lives, so
 * tests hold on to what Listen returns.
 */
#include "Platform/Clipboard/IClipboard.h"
#include "Platform/Services/PlatformServices.h"
#include "Recognition/RecognitionFixture.h"
#include "Support/LogCapture.h"

#include <memory>

using namespace Tests;
using CloudService::CloudServiceContentStore;
using CloudService::RecognitionOutcome;
using CloudService::RecognitionOutcomeSubscription;
using CloudService::RecognitionStatus;

namespace {

struct WebServiceManagerTest : RecognitionFixture {
    // Subscribes a listener that keeps what it hears.
    RecognitionOutcomeSubscription Listen(std::vector<RecognitionOutcome>& heard)
    {
        // The lambda keeps a reference to the caller's vector, so the vector must outlive the
        // subscription. Declaring it first ensures this, as locals are destroyed in reverse order.
        return events->SubscribeToOutcome([&heard](const RecognitionOutcome& outcome) { heard.push_back(outcome); });
    }
};

std::vector<uint64_t> Runs(const std::vector<RecognitionOutcome>& outcomes)
{
    std::vector<uint64_t> runs;
    for (const auto& outcome : outcomes)
        runs.push_back(outcome.run);
    return runs;
}

}

TEST_F(WebServiceManagerTest, TheDetectedLanguageIsSavedWithOrWithoutASynthesiser)
{
    // The first entry is taken as the detected language. No voice hook is set at this point, so
    // saving must work without one.
    CloudServiceContentStore::languages = { "de", "fr" };
    events->LanguageIdentifierProcessing();
    EXPECT_EQ(Setting("sourceLanguageCode"), "de");

    std::string voice;
    Managers::WebServiceManager::setVoiceCode = [&](const std::string& code) { voice = code; };
    // With no detected language the UI language's default row decides: Japanese gives ja. Klingon,
    // further down, has no row and ends at en.
    CloudServiceContentStore::languages.clear();
    store->EditAppData("language", "Japanese");
    events->LanguageIdentifierProcessing();
    EXPECT_EQ(Setting("sourceLanguageCode"), "ja");
    EXPECT_EQ(voice, "ja");

    store->EditAppData("language", "Klingon");
    events->LanguageIdentifierProcessing();
    EXPECT_EQ(Setting("sourceLanguageCode"), "en");
    EXPECT_EQ(voice, "en");
}

TEST_F(WebServiceManagerTest, TheEveryFrameResetWritesOnlyWhenSomethingChanges)
{
    store->EditAppData("sourceLanguageCode", "fr");
    events->SourceTextDetectedLanguage = "fr";
    events->ResetSourceTextDetectedLanguage();
    EXPECT_EQ(Setting("sourceLanguageCode"), "en");
    // The two are reset differently: the setting goes to en, the manager's own field to an empty
    // string.
    EXPECT_EQ(events->SourceTextDetectedLanguage, "");

    // Called every frame by the capture page: no more writes while nothing changes.
    const int writes = preferences->writes;
    for (int frame = 0; frame < 30; ++frame)
        events->ResetSourceTextDetectedLanguage();
    // The counter also rises for a write of an unchanged value, so equality shows that no write
    // reached the preferences at all.
    EXPECT_EQ(preferences->writes, writes);

    // A change made elsewhere is put back at the next call.
    store->EditAppData("sourceLanguageCode", "it");
    events->ResetSourceTextDetectedLanguage();
    EXPECT_EQ(Setting("sourceLanguageCode"), "en");
}

TEST_F(WebServiceManagerTest, CallbacksHoldOneHandlerEach)
{
    int first = 0, second = 0;
    // This already replaces the fixture's handler, and the next assignment replaces this one in
    // turn, so first stays 0.
    events->onTextError = [&] { ++first; };
    events->onTextError = [&] { ++second; };
    events->FireTextError();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // An empty handler is a valid state, and firing into it must do nothing.
    events->onTextRecognized = nullptr;
    events->FireTextRecognized("nothing happens");
}

TEST_F(WebServiceManagerTest, AWatchedTaskReportsALostConnectionWhileItRuns)
{
    Engine::TaskCompletionSource<void> translation;
    online = false;
    // The returned handle is discarded on purpose; the coroutine goes on without it.
    static_cast<void>(events->StartCoroutine(events->WaitForTaskCompletion(translation.GetTask())));
    Frames(3);
    // The loss is reported again on each frame, not just once when it starts.
    EXPECT_GE(connectionErrors, 3);
    const int seen = connectionErrors;
    translation.SetResult();
    Frames(3);
    // One more report is allowed, since the coroutine may check the connection once more before it
    // notices that the task is done.
    EXPECT_LE(connectionErrors, seen + 1);
}

TEST_F(WebServiceManagerTest, EveryOutcomeListenerHearsEachRunOnceWithItsNumber)
{
    std::vector<RecognitionOutcome> first, second;
    auto firstListening = Listen(first);
    auto secondListening = Listen(second);

    const uint64_t recognisedRun = events->BeginRun();
    const uint64_t failedRun = events->BeginRun();
    // Confidence and language are not arguments of the call, so they must be set before it: the
    // outcome picks up 0.75 and fr from here.
    CloudServiceContentStore::globalConfidence = 0.75f;
    events->SourceTextDetectedLanguage = "fr";
    // Out of order, as merged runs may end.
    events->FireTextError(failedRun);
    events->FireTextRecognized("Bonjour", recognisedRun);
    // A run reports once: a repeat reaches the single handler only.
    {
        LogCapture log;
        events->FireTextRecognized("again", recognisedRun);
        EXPECT_TRUE(log.Contains("not delivered again")) << log.Joined();
    }

    for (const auto* heard : { &first, &second }) {
        // Listeners hear the runs in the order they ended, not the order they began. The repeated
        // text adds no third entry.
        ASSERT_EQ(Runs(*heard), (std::vector<uint64_t> { failedRun, recognisedRun }));
        EXPECT_EQ((*heard)[0].status, RecognitionStatus::NotRecognised);
        EXPECT_EQ((*heard)[0].text, "");
        EXPECT_EQ((*heard)[1].status, RecognitionStatus::Recognised);
        EXPECT_EQ((*heard)[1].text, "Bonjour");
        EXPECT_EQ((*heard)[1].language, "fr");
        EXPECT_FLOAT_EQ((*heard)[1].confidence, 0.75f);
    }
    // The single handlers stay as specified beside the listeners.
    EXPECT_EQ(recognised, (std::vector<std::string> { "Bonjour", "again" }));
    EXPECT_EQ(errors, 1);
}

TEST_F(WebServiceManagerTest, AListenerGoneBeforeTheOutcomeIsNotCalled)
{
    std::vector<RecognitionOutcome> kept, dropped, reset, droppedDuringDelivery;
    auto keptListening = Listen(kept);
    auto resetListening = Listen(reset);
    {
        // The subscription is destroyed at the end of this block, which is enough to end the
        // listening.
        auto droppedListening = Listen(dropped);
    }
    resetListening.Reset();
    EXPECT_FALSE(resetListening.IsSubscribed());
    // One listener may drop another during a delivery: the dropped one is not called for it.
    auto later = std::make_unique<RecognitionOutcomeSubscription>();
    // The holder exists before its subscription does, so this listener can be registered ahead of
    // the one it drops and is called while that one still waits.
    auto dropper = events->SubscribeToOutcome([&](const RecognitionOutcome&) { later.reset(); });
    *later = Listen(droppedDuringDelivery);

    events->FireTextRecognized("text", events->BeginRun());
    EXPECT_EQ(kept.size(), 1u);
    EXPECT_TRUE(dropped.empty());
    EXPECT_TRUE(reset.empty());
    EXPECT_TRUE(droppedDuringDelivery.empty());
    EXPECT_TRUE(keptListening.IsSubscribed());

    // A subscription may outlive the manager.
    Engine::GameObject::Destroy(static_cast<Engine::Component*>(events));
    // A frame is stepped so that the destruction takes effect. From here on the fixture's events
    // pointer must not be used.
    Frames(1);
    EXPECT_FALSE(keptListening.IsSubscribed());
    // Resetting after the manager is gone must be harmless, because the subscription's destructor
    // will run later in any case.
    keptListening.Reset();
}

TEST_F(WebServiceManagerTest, AClipboardRunDeliversItsOutcomeWithTheDetectedLanguage)
{
    std::vector<RecognitionOutcome> heard;
    auto listening = Listen(heard);
    server.Script({ 200, ExtractionBody("ignored", 0.4, nlohmann::ordered_json { { "de", 2 } }) });
    Platform::PlatformServices::Clipboard().SetText("Guten Tag");
    // Called on the clipboard manager itself, without the OCR manager in front, to show that the
    // run number and outcome arise on this road too.
    clipboard->ClipboardProcessing();
    ASSERT_TRUE(StepUntil([&] { return RunEnded(); }));
    ASSERT_EQ(heard.size(), 1u);
    // The run takes its number internally, so the test compares against the latest one handed out.
    EXPECT_EQ(heard[0].run, events->LastRun());
    EXPECT_EQ(heard[0].status, RecognitionStatus::Recognised);
    EXPECT_EQ(heard[0].text, "Guten Tag");
    EXPECT_EQ(heard[0].language, "de");
    // The service's 0.4 is not passed on; listeners get the same full confidence that the store
    // holds for pasted text.
    EXPECT_FLOAT_EQ(heard[0].confidence, 1.0f);
}
