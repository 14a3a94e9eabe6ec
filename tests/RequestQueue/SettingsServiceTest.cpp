/*
 * Runs the settings store and the request queue against a loopback server and checks both the
 * requests that arrive and the values left in the store. Creating the store brings about a PUT of
 * its web-flagged values; InitializeConfigFromWebService asks for a GET whose config object is
 * merged into memory. Cases that expect traffic script the server before creating the request
 * layer and the store. Their waits often pair a request count with Idle, because the server counts
 * a request before its answer has been handled here.
 */
#include "RequestQueue/RequestQueueFixture.h"
#include "Scripts/Tools/Service/WebRequestData.h"
#include "Platform/Preferences/IPreferences.h"
#include "Support/LogCapture.h"

using namespace Tests;
using Service::Json;
using Storage::BuildModeEnum;

namespace {

struct SettingsServiceTest : RequestQueueFixture {
    // The PUT address ends at the collection, since the device id travels in the body; the GET
    // address carries both device id and application name.
    const std::string putPath = "/mobile-app/config-storage/";
    const std::string getPath = "/mobile-app/config-storage/device-1/Quilbo";

    // A snapshot in list order, so comparing two of them shows a changed, added, removed or moved
    // record.
    std::vector<std::string> Values(Storage::AppStorageManager& store) const
    {
        std::vector<std::string> values;
        for (auto& record : store.allAppData)
            values.push_back(record.label + "=" + Storage::AppDataConvert::ToText(record.value));
        return values;
    }
};

}

TEST_F(SettingsServiceTest, FirstStartInProdPutsTheDefaultsThenGetsAndMergesTheStoredSettings)
{
    server.On("PUT", putPath, [](const RecordedRequest&) { return ScriptedResponse { 200, "{}" }; });
    server.On("GET", getPath, [](const RecordedRequest&) {
        // Three conversions are exercised: the text "44" is read back as the integer 44, "#123456"
        // comes back without its #, and line_Spacing lands under lineSpacing.
        return ScriptedResponse { 200, R"({"config":{"fontSize":"44","fontColor":"#123456","line_Spacing":"70"}})" };
    });
    CreateRequestLayer();
    auto* store = CreateStore(BuildModeEnum::Prod);
    store->InitializeConfigFromWebService();

    // With >= a surplus request still ends the wait, and the exact count below then reports it
    // instead of a timeout.
    ASSERT_TRUE(StepUntil([&] { return server.RequestCount() >= 2 && Idle(); }));
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);

    EXPECT_EQ(requests[0].method, "PUT");
    EXPECT_EQ(requests[0].path, putPath);
    Json body = Json::parse(requests[0].body);
    EXPECT_EQ(body["deviceId"], "device-1");
    EXPECT_EQ(body["mobile-app"], "Quilbo");
    ASSERT_TRUE(body["config"].is_string());
    // The config is JSON text inside a JSON body, so it has to be parsed a second time.
    Json config = Json::parse(body["config"].get<std::string>());
    EXPECT_EQ(config["backgroundColor"], "#FFFFFF");
    EXPECT_EQ(config["fontColor"], "#000000");
    EXPECT_EQ(config["deviceUUID"], "device-1");
    // Each flag adds 0 or 1. Equal sizes mean that no flagged label was left out or collapsed into
    // another.
    size_t webFlagged = 0;
    for (auto& record : store->allAppData)
        webFlagged += record.hasTobeSavedInWebService;
    EXPECT_EQ(config.size(), webFlagged); // every default in one request

    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_EQ(requests[1].path, getPath);
    EXPECT_TRUE(requests[1].body.empty());

    EXPECT_EQ(store->GetIntAppDataValueFromKey("fontSize"), 44);
    EXPECT_EQ(store->GetStringAppDataValueFromKey("fontColor"), "123456");
    EXPECT_EQ(store->GetIntAppDataValueFromKey("lineSpacing"), 70);
    // Merged values stay in memory.
    EXPECT_EQ(Platform::PlatformServices::Preferences().GetInt("fontSize"), 30);
}

TEST_F(SettingsServiceTest, AnUnusableAnswerChangesNoSettingAndTheNextRequestStarts)
{
    struct Case {
        const char* what;
        ScriptedResponse answer;
    };
    // Most answers carry fontSize 44 against the default 30, so a wrongly accepted one would show
    // in the snapshot. The second body lacks its closing braces. In the third, config is text, a
    // form the PUT sends but the merge of an answer refuses.
    const Case cases[] = {
        { "status 404", { 404, R"({"config":{"fontSize":"44"}})" } },
        { "a body that is not JSON", { 200, R"({"config":{"fontSize":"44")", "text/plain" } },
        { "a config that is not an object", { 200, R"({"config":"{\"fontSize\":\"44\"}"})" } },
        { "no config", { 200, R"({"fontSize":"44"})" } },
        { "a server that never answers", { .neverAnswer = true } },
    };
    // Must be short: StepUntil gives up after 3000 frames of about 5 ms, some 15 s, well before
    // the usual 60 s timeout would end the silent case. TearDown restores the default.
    Service::WebRequestFactory::totalTimeout = std::chrono::milliseconds(300);
    server.On("PUT", putPath, [](const RecordedRequest&) { return ScriptedResponse { 200, "{}" }; });
    CreateRequestLayer();
    auto* store = CreateStore(BuildModeEnum::Prod);
    // The first PUT has to be over before the snapshot, or it would be counted among the requests
    // of the first round.
    ASSERT_TRUE(StepUntil([&] { return server.RequestCount() == 1 && Idle(); }));
    const auto before = Values(*store);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        const ScriptedResponse answer = c.answer;
        server.On("GET", getPath, [answer](const RecordedRequest&) { return answer; });
        // Counted anew each round: the first starts at 1, so its GET is request index 1 and
        // "/next" is index 2.
        const size_t sent = server.RequestCount();
        store->InitializeConfigFromWebService();
        auto next = std::make_shared<RecordingStrategy>();
        // Queued behind the GET, so its end shows that the failed answer released the queue. No
        // answer is scripted for it, as only its arrival and completion matter.
        queue->AddRequestInQueue("GET", Service::WebRequestData(Url("/next"), Json::object()), next);

        ASSERT_TRUE(StepUntil([&] { return next->ended; }));
        auto requests = server.Requests();
        ASSERT_EQ(requests.size(), sent + 2);
        EXPECT_EQ(requests[sent].path, getPath);
        EXPECT_EQ(requests[sent + 1].path, "/next");
        EXPECT_EQ(Values(*store), before);
        EXPECT_TRUE(log.Contains("Stored settings not"));
    }
}

TEST_F(SettingsServiceTest, ATimedOutRequestFailsWithStatusZeroAndTheQueueGoesOn)
{
    Service::WebRequestFactory::totalTimeout = std::chrono::milliseconds(300);
    server.On("GET", "/hang", [](const RecordedRequest&) { return ScriptedResponse { .neverAnswer = true }; });
    server.On("GET", "/next", [](const RecordedRequest&) { return ScriptedResponse { 200, "fine" }; });
    CreateRequestLayer();
    auto hung = std::make_shared<RecordingStrategy>();
    auto next = std::make_shared<RecordingStrategy>();
    // Both are queued before any frame runs, so "/next" can only start once the timeout has ended
    // "/hang".
    queue->AddRequestInQueue("GET", Service::WebRequestData(Url("/hang"), Json::object()), hung);
    queue->AddRequestInQueue("GET", Service::WebRequestData(Url("/next"), Json::object()), next);

    ASSERT_TRUE(StepUntil([&] { return next->ended; }));
    // The status is text, and "0" stands for no HTTP answer. Each strategy copies the launcher's
    // shared response right after its own launch, so the later request does not overwrite this
    // one.
    EXPECT_EQ(hung->seen.webResponseCodeStatus, "0");
    EXPECT_FALSE(hung->seen.webResponseErrorMessage.empty());
    EXPECT_TRUE(hung->seen.webResponse.empty());
    EXPECT_EQ(next->seen.webResponseCodeStatus, "200");
    EXPECT_EQ(next->seen.webResponse, "fine");
    EXPECT_TRUE(next->seen.webResponseErrorMessage.empty()); // nothing left from the request before
}

TEST_F(SettingsServiceTest, AFailedPutHandsItsValuesBackToLeaveWithTheNextChange)
{
    LogCapture log;
    int puts = 0;
    // The first PUT gets 500 and later ones 200.
    server.On("PUT", putPath, [&puts](const RecordedRequest&) { return ScriptedResponse { ++puts == 1 ? 500 : 200, "{}" }; });
    CreateRequestLayer();
    auto* store = CreateStore(BuildModeEnum::Prod);
    ASSERT_TRUE(StepUntil([&] { return server.RequestCount() == 1 && Idle(); }));
    // The failed values are back in the pending object, still as text.
    EXPECT_EQ(store->appStorageChain.webServiceHandler.configJson["fontSize"], "30");

    // At 30 frames per second of app time, 60 frames are 2 s.
    Frames(60); // no retry
    EXPECT_EQ(server.RequestCount(), 1u);

    // One edit is enough to send everything pending: fontSize goes from 30 to 41 and the other
    // returned values travel along.
    store->EditAppData("fontSize", int32_t(41));
    ASSERT_TRUE(StepUntil([&] { return server.RequestCount() == 2 && Idle(); }));
    Json config = Json::parse(Json::parse(server.Requests()[1].body)["config"].get<std::string>());
    EXPECT_EQ(config["fontSize"], "41");
    EXPECT_EQ(config["backgroundColor"], "#FFFFFF"); // back from the failed PUT
    // Emptied once the PUT succeeds, so the same values are not left waiting for another change.
    EXPECT_TRUE(store->appStorageChain.webServiceHandler.configJson.empty());
}

TEST_F(SettingsServiceTest, NothingIsSentInATestingBuild)
{
    CreateRequestLayer();
    auto* store = CreateStore(BuildModeEnum::Testing);
    store->InitializeConfigFromWebService();
    store->EditAppData("fontSize", int32_t(41));
    Frames(150); // 5 s of app time

    EXPECT_EQ(server.RequestCount(), 0u);
    // The requests wait, merged: one per method and URL.
    ASSERT_EQ(queue->requestQueue.size(), 2u);
    // The edit made after the GET was requested gets no entry of its own; one PUT remains, ahead
    // of the GET.
    EXPECT_EQ(queue->requestQueue[0].method, "PUT");
    EXPECT_EQ(queue->requestQueue[1].method, "GET");
    // The address uses the production base, but the id given to CreateStore is replaced in this
    // build.
    EXPECT_EQ(queue->requestQueue[1].data.GetUrlPath(),
        server.BaseUrl() + "/mobile-app/config-storage/00000000-0000-0000-0000-000000000000/Quilbo");
}

TEST_F(SettingsServiceTest, ALocalBuildTalksToTheStagingService)
{
    const std::string staging = "/staging/mobile-app/config-storage/";
    // Only the staging path is scripted. Unlike a testing build, a local one does send, also under
    // the replaced device id.
    server.On("PUT", staging, [](const RecordedRequest&) { return ScriptedResponse { 200, "{}" }; });
    CreateRequestLayer();
    CreateStore(BuildModeEnum::Local);
    ASSERT_TRUE(StepUntil([&] { return server.RequestCount() == 1 && Idle(); }));
    EXPECT_EQ(server.Requests()[0].path, staging);
    EXPECT_EQ(Json::parse(server.Requests()[0].body)["deviceId"], "00000000-0000-0000-0000-000000000000");
}
