/*
 * Drives the request queue against a scripted local server and checks which requests merge, in
 * what order and how far apart they leave, and that one failure does not stop the rest.
 * AddRequestInQueue returns the strategy that will carry the request, which after a merge is that
 * of the item already queued. The head item waits 0.2 s, then its strategy's routine for the
 * method sends it, and the recording strategy keeps the outcome in seen and ended. Tests step the
 * driver themselves, and so choose whether a request arrives before the turn, during the wait or
 * in flight.
 */
#include "RequestQueue/RequestQueueFixture.h"
#include "Scripts/Tools/Service/WebRequestData.h"
#include "Scripts/Tools/Service/WebStorageRequestStrategy.h"
#include "Support/LogCapture.h"

#include <future>

using namespace Tests;
using Service::Json;
using Service::WebRequestData;

namespace {

// Parsed twice because the body is JSON whose config field is itself JSON text:
// {"config":"{\"fontSize\":\"31\"}"} gives {"fontSize":"31"}.
Json ConfigOf(const RecordedRequest& request)
{
    return Json::parse(Json::parse(request.body)["config"].get<std::string>());
}

// The settings travel as text inside config, so merging two of these has to join the keys within
// that text; replacing the field whole would lose the earlier settings.
WebRequestData SettingsPut(const std::string& url, const Json& config)
{
    return WebRequestData(url, Json { { "deviceId", "device-1" }, { "mobile-app", "Quilbo" }, { "config", config.dump() } });
}

struct QueueTest : RequestQueueFixture {
    std::string putPath = "/mobile-app/config-storage/";
    void SetUp() override
    {
        RequestQueueFixture::SetUp();
        server.Script({ 200, "{}" });
        CreateRequestLayer();
    }
    // Hands back the strategy the queue chose, not the one made here: after a merge the new one is
    // dropped and would never end, so tests must wait on the returned one. The unchecked cast
    // holds because requests merge only when their strategies have the same type.
    std::shared_ptr<RecordingStrategy> Put(const Json& config)
    {
        auto strategy = std::make_shared<RecordingStrategy>();
        auto carrier = queue->AddRequestInQueue("PUT", SettingsPut(Url(putPath), config), strategy);
        return std::static_pointer_cast<RecordingStrategy>(carrier);
    }
};

}

TEST_F(QueueTest, TwoPutsQueuedBeforeTheTickLeaveAsOneSecondWinning)
{
    auto first = Put(Json { { "fontSize", "30" }, { "fontColor", "#000000" } });
    auto carrier = Put(Json { { "fontSize", "44" }, { "lineSpacing", "60" } });
    EXPECT_EQ(carrier, first); // the merged request follows the queued one's strategy
    ASSERT_TRUE(StepUntil([&] { return first->ended; }));
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    // Time for a wrongly kept second request to show itself: 20 frames are about 0.67 s, more than
    // the 0.3 s between turns plus the 0.2 s wait.
    Frames(20);

    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "PUT");
    EXPECT_EQ(requests[0].path, putPath);
    // fontSize is in both and takes the later 44, while fontColor from the first and lineSpacing
    // from the second both survive.
    EXPECT_EQ(ConfigOf(requests[0]), Json::parse(R"({"fontSize":"44","fontColor":"#000000","lineSpacing":"60"})"));
    EXPECT_EQ(first->seen.webResponseCodeStatus, "200");
}

TEST_F(QueueTest, APutArrivingWhileOneIsInFlightIsSentAfterIt)
{
    std::promise<void> release;
    // A shared_future can be copied into the handler, which a plain future cannot.
    std::shared_future<void> released = release.get_future().share();
    bool firstHeld = false;
    server.On("PUT", putPath, [&, released](const RecordedRequest&) {
        // exchange returns the old value, so the first PUT sees false and blocks, and later ones
        // see true and are answered at once.
        if (!std::exchange(firstHeld, true))
            released.wait();
        return ScriptedResponse { 200, "{}" };
    });

    auto first = Put(Json { { "fontSize", "31" } });
    ASSERT_TRUE(StepUntil([&] { return server.RequestCount() == 1; }));
    auto second = Put(Json { { "fontSize", "32" } });
    // A request in flight has already left the queue, so there is nothing to merge with and the
    // second keeps its own strategy.
    EXPECT_NE(second, first);
    EXPECT_EQ(queue->requestQueue.size(), 1u);

    Frames(30); // 1 s of app time with the first still unanswered
    EXPECT_EQ(server.RequestCount(), 1u);
    EXPECT_FALSE(first->ended);

    // Until this, the handler holds the first answer back and the second request cannot leave.
    release.set_value();
    ASSERT_TRUE(StepUntil([&] { return second->ended; }));
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(ConfigOf(requests[0]), Json::parse(R"({"fontSize":"31"})"));
    EXPECT_EQ(ConfigOf(requests[1]), Json::parse(R"({"fontSize":"32"})"));
    EXPECT_TRUE(first->ended);
}

TEST_F(QueueTest, ARequestArrivingDuringTheWaitMergesIntoTheOneAboutToLeave)
{
    auto first = Put(Json { { "fontSize", "31" } });
    // The queue has taken its turn: the flag is down, the head item still waits its 0.2 s.
    driver->Step();
    ASSERT_FALSE(manager->readyToLaunchRequest);
    // The head stays in requestQueue through its wait, which is what lets the next Put still find
    // it and merge.
    ASSERT_EQ(queue->requestQueue.size(), 1u);
    EXPECT_EQ(server.RequestCount(), 0u);

    auto carrier = Put(Json { { "wordSpacing", "70" } });
    EXPECT_EQ(carrier, first);
    ASSERT_TRUE(StepUntil([&] { return first->ended && Idle(); }));
    Frames(20);
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(ConfigOf(requests[0]), Json::parse(R"({"fontSize":"31","wordSpacing":"70"})"));
}

TEST_F(QueueTest, MergesOnlyWithTheSameMethodUrlAndStrategyType)
{
    LogCapture log;
    auto queued = std::make_shared<RecordingStrategy>();
    const std::string url = Url("/extract");
    queue->AddRequestInQueue("PUT", WebRequestData(url, Json { { "input_type", "image" } }), queued);

    struct Case {
        const char* what;
        std::string method;
        std::string url;
        std::shared_ptr<Service::IWebServiceStrategy> strategy;
        bool merges;
    };
    // No frame is stepped here, so each case meets everything queued before it. The merging case
    // comes last and has to pick the first item out of five: the size goes 2, 3, 4, 5 and then
    // stays at 5.
    const Case cases[] = {
        { "another strategy type", "PUT", url, std::make_shared<OtherStrategy>(), false },
        { "another URL", "PUT", url + "/", std::make_shared<RecordingStrategy>(), false },
        { "URL in another case", "PUT", Url("/Extract"), std::make_shared<RecordingStrategy>(), false },
        { "another method", "GET", url, std::make_shared<RecordingStrategy>(), false },
        { "same method, URL and type", "PUT", url, std::make_shared<RecordingStrategy>(), true },
    };
    size_t expectedSize = 1;
    for (const auto& c : cases) {
        auto carrier = queue->AddRequestInQueue(c.method, WebRequestData(c.url, Json { { "input_type", "text" } }), c.strategy);
        expectedSize += c.merges ? 0 : 1;
        EXPECT_EQ(carrier, c.merges ? std::shared_ptr<Service::IWebServiceStrategy>(queued) : c.strategy) << c.what;
        EXPECT_EQ(queue->requestQueue.size(), expectedSize) << c.what;
    }
    // This item was queued with "image"; the last case merged into it and its later value won.
    EXPECT_EQ(queue->requestQueue.front().data.GetPayload()["input_type"], "text");
    EXPECT_EQ(queue->requestQueue[1].data.GetPayload()["input_type"], "text"); // the other type kept its own

    // An unknown method or a null strategy gives back null and leaves the queue as it was.
    EXPECT_FALSE(queue->AddRequestInQueue("PATCH", WebRequestData(url, Json::object()), std::make_shared<RecordingStrategy>()));
    EXPECT_FALSE(queue->AddRequestInQueue("PUT", WebRequestData(url, Json::object()), nullptr));
    EXPECT_EQ(queue->requestQueue.size(), expectedSize);
    EXPECT_TRUE(log.Contains("unknown method PATCH"));
}

TEST_F(QueueTest, OneRequestAtATimeWithTheWaitAndTheTick)
{
    Put(Json { { "a", "1" } });
    // The two GETs need different URLs, or they would merge into one request.
    queue->AddRequestInQueue("GET", WebRequestData(Url("/one"), Json::object()), std::make_shared<RecordingStrategy>());
    auto last = std::static_pointer_cast<RecordingStrategy>(
        queue->AddRequestInQueue("GET", WebRequestData(Url("/two"), Json::object()), std::make_shared<RecordingStrategy>()));
    // Taken before the first step, so the first request's wait counts in full.
    const double start = driver->clock().Now();
    ASSERT_TRUE(StepUntil([&] { return last->ended; }));
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].method, "PUT");
    EXPECT_EQ(requests[1].path, "/one");
    EXPECT_EQ(requests[2].path, "/two");
    // Each start waits 0.2 s, and the next turn comes at least 0.3 s after a start.
    EXPECT_GE(driver->clock().Now() - start, 3 * 0.2 + 2 * 0.3 - 1e-6);
}

TEST_F(QueueTest, AStrategyThatFailsOrIsMissingStillLetsTheQueueGoOn)
{
    LogCapture log;
    // The settings strategy serves no POST: it raises, and the queue still goes on.
    queue->AddRequestInQueue("POST", WebRequestData(Url("/mobile-app/config-storage/"), Json::object()),
        std::make_shared<Service::WebStorageRequestStrategy>());
    auto next = std::static_pointer_cast<RecordingStrategy>(
        queue->AddRequestInQueue("GET", WebRequestData(Url("/next"), Json::object()), std::make_shared<RecordingStrategy>()));
    ASSERT_TRUE(StepUntil([&] { return next->ended; }));
    EXPECT_TRUE(log.Contains("not implemented"));
    auto requests = server.Requests();
    // The POST raised before anything was sent, so the server saw only the request behind it.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/next");
}

TEST_F(QueueTest, AnAddressThatIsNotHttpsIsNeverSent)
{
    LogCapture log;
    auto refused = std::static_pointer_cast<RecordingStrategy>(queue->AddRequestInQueue(
        "GET", WebRequestData("http://example.com/mobile-app/config-storage/x/Quilbo", Json::object()), std::make_shared<RecordingStrategy>()));
    auto next = std::static_pointer_cast<RecordingStrategy>(
        queue->AddRequestInQueue("GET", WebRequestData(Url("/next"), Json::object()), std::make_shared<RecordingStrategy>()));
    ASSERT_TRUE(StepUntil([&] { return next->ended; }));
    // A refused address still ends its strategy, with status "0" and the reason as the error, so a
    // caller waiting on it is not left hanging. The single request counted below is /next.
    EXPECT_EQ(refused->seen.webResponseCodeStatus, "0");
    EXPECT_EQ(refused->seen.webResponseErrorMessage, "the address is not https");
    EXPECT_EQ(server.RequestCount(), 1u);
}

// Uses the base fixture because QueueTest's SetUp would already have built the request layer with
// a launcher.
TEST_F(RequestQueueFixture, WithoutALauncherTheStrategyEndsWithoutARequest)
{
    CreateRequestLayer(Launcher::Without);
    auto strategy = std::make_shared<RecordingStrategy>();
    queue->AddRequestInQueue("GET", WebRequestData(Url("/x"), Json::object()), strategy);
    // Waits for Idle as well, since the queue must also be free again and not just the strategy
    // ended.
    ASSERT_TRUE(StepUntil([&] { return strategy->ended && Idle(); }, 100));
    EXPECT_EQ(server.RequestCount(), 0u);
}

namespace {

// Throws from the call itself, before any routine (and its hand-over) exists.
class ThrowingStrategy final : public RecordingStrategy {
public:
    // With no co_ keyword in its body this is a plain function, so the exception reaches the
    // caller at once; in a coroutine it would go to the routine's promise instead.
    Engine::Routine GetDataRequest(std::string) override { throw std::runtime_error("strategy broke"); }
};

}

TEST_F(QueueTest, AStrategyThatThrowsBeforeItsRoutineStartsStillLetsTheQueueGoOn)
{
    LogCapture log;
    queue->AddRequestInQueue("GET", WebRequestData(Url("/broken"), Json::object()), std::make_shared<ThrowingStrategy>());
    auto next = std::static_pointer_cast<RecordingStrategy>(
        queue->AddRequestInQueue("GET", WebRequestData(Url("/next"), Json::object()), std::make_shared<RecordingStrategy>()));
    ASSERT_TRUE(StepUntil([&] { return next->ended; }, 300));
    EXPECT_TRUE(log.Contains("strategy broke"));
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/next");
}

TEST_F(QueueTest, AQueueTurnedOffDuringItsWaitSendsTheRequestWhenBackOn)
{
    auto first = Put(Json { { "fontSize", "31" } });
    driver->Step();
    ASSERT_FALSE(manager->readyToLaunchRequest); // in the 0.2 s wait
    queue->gameObject()->SetActive(false);
    // About 0.67 s, well past the 0.2 s wait, so the request would have left by now if the wait
    // had gone on while the object was off.
    Frames(20);
    EXPECT_EQ(server.RequestCount(), 0u);
    queue->gameObject()->SetActive(true);
    ASSERT_TRUE(StepUntil([&] { return first->ended && Idle(); }, 300));
    // Exactly one: the interrupted request is neither lost nor sent again.
    ASSERT_EQ(server.RequestCount(), 1u);
    EXPECT_EQ(ConfigOf(server.Requests()[0]), Json::parse(R"({"fontSize":"31"})"));
}

TEST_F(QueueTest, ARequestInFlightWhenItsComponentsGoIsCancelledAndTheQueueGoesOnAfterwards)
{
    struct Case {
        const char* what;
        std::function<void()> remove;
        std::function<void()> restore;
        bool strategyEnds; // with status "0"
    };
    // The lambdas read queue and manager when called, not when the table is built, so each case
    // acts on the objects that the restore before it left in place.
    const Case cases[] = {
        { "the launcher is destroyed",
            [] { Engine::GameObject::Destroy(Service::WebRequestLauncherManager::instance.get()); },
            [this] { queue->gameObject()->AddComponent<Service::WebRequestLauncherManager>(); }, true },
        { "the request runner is destroyed", [this] { Engine::GameObject::Destroy(manager); },
            [this] { manager = queue->gameObject()->AddComponent<Service::WebRequestManager>(); }, false },
        { "the scene is reloaded", [this] { driver->runtime().ReloadScene(); }, [this] { CreateRequestLayer(); }, false },
    };
    server.On("GET", "/hang", [](const RecordedRequest&) { return ScriptedResponse { .neverAnswer = true }; });
    server.On("GET", "/next", [](const RecordedRequest&) { return ScriptedResponse { 200, "fine" }; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The count runs on across the cases, each adding /hang and /next, so it starts at 0, then
        // 2, then 4.
        const size_t sent = server.RequestCount();
        auto hung = std::make_shared<RecordingStrategy>();
        queue->AddRequestInQueue("GET", WebRequestData(Url("/hang"), Json::object()), hung);
        // Removal must come while the server holds the request; any earlier and the case would
        // test the queue's wait instead.
        ASSERT_TRUE(StepUntil([&] { return server.RequestCount() == sent + 1; }, 300));

        c.remove();
        Frames(3);
        EXPECT_EQ(http->RunningCount(), 0u); // no transfer left to write the shared response later
        // Only the loss of the launcher is reported to the strategy. In the other two cases its
        // routine stops without ending, so whoever waits on ended gets no answer.
        EXPECT_EQ(hung->ended, c.strategyEnds);
        if (c.strategyEnds) {
            EXPECT_EQ(hung->seen.webResponseCodeStatus, "0");
        }

        c.restore();
        auto next = std::static_pointer_cast<RecordingStrategy>(
            queue->AddRequestInQueue("GET", WebRequestData(Url("/next"), Json::object()), std::make_shared<RecordingStrategy>()));
        // Shows that the abandoned request left nothing behind that blocks the queue, and that the
        // new answer is not mixed with the old one.
        ASSERT_TRUE(StepUntil([&] { return next->ended && Idle(); }, 300));
        EXPECT_EQ(next->seen.webResponseCodeStatus, "200");
        EXPECT_EQ(next->seen.webResponse, "fine");
    }
}

TEST_F(QueueTest, EachMethodRunsTheStrategysRoutineOfThatMethod)
{
    struct Case {
        const char* method;
        const char* body; // what the server receives
    };
    // All four are queued with the same payload, but only POST and PUT carry it as a body; GET and
    // DELETE must arrive with an empty one.
    const Case cases[] = { { "GET", "" }, { "POST", R"({"a":"1"})" }, { "PUT", R"({"a":"1"})" }, { "DELETE", "" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        const size_t sent = server.RequestCount();
        auto strategy = std::make_shared<RecordingStrategy>();
        queue->AddRequestInQueue(c.method, WebRequestData(Url("/each"), Json { { "a", "1" } }), strategy);
        // Idle matters here because the next round should start from an empty queue, with this
        // request fully finished.
        ASSERT_TRUE(StepUntil([&] { return strategy->ended && Idle(); }, 300));
        auto requests = server.Requests();
        ASSERT_EQ(requests.size(), sent + 1);
        EXPECT_EQ(requests.back().method, c.method);
        EXPECT_EQ(requests.back().path, "/each");
        EXPECT_EQ(requests.back().body, c.body);
    }
}
