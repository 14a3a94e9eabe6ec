/*
 * Sends single HTTP requests to a scripted local server, without the queue, and checks what is
 * left behind by an error status, a file download, a refused connection and a release before the
 * answer. The launcher tests run as coroutines on a Runner and read the static webRequestHandler,
 * whose one response is shared by successive requests. The other tests hold a
 * WebRequestAsyncOperation directly and learn its end through a task or a callback. Each test
 * starts its request, then steps frames until a flag, task or request count changes.
 */
#include "RequestQueue/RequestQueueFixture.h"
#include "Scripts/Tools/Service/VeskWebRequestExtension.h"
#include "Scripts/Tools/Service/WebRequestAsyncOperation.h"

#include <filesystem>

using namespace Tests;
using Service::WebRequestLauncherManager;

namespace {

struct Runner : Engine::Component { };

struct LauncherTest : RequestQueueFixture {
    void SetUp() override
    {
        RequestQueueFixture::SetUp();
        CreateRequestLayer();
        runner = Engine::GameObject::Create("Runner")->AddComponent<Runner>();
    }
    Runner* runner = nullptr;
};

}

TEST_F(LauncherTest, EachRequestStartsFromAnEmptyResponse)
{
    server.On("GET", "/missing", [](const RecordedRequest&) { return ScriptedResponse { 404, "gone" }; });
    server.On("GET", "/file", [](const RecordedRequest&) { return ScriptedResponse { 200, "file body" }; });
    // The server's port is part of the name, so test processes running side by side, each with its
    // own server, do not write the same file.
    const auto file = std::filesystem::temp_directory_path() / ("quilbo-launcher-" + std::to_string(server.Port()) + ".bin");

    Service::WebRequestResponse afterFailure, afterDownload;
    bool done = false;
    // The lambda stays in a named local because the coroutine reads its captures through the
    // lambda object, which must outlive it.
    auto routine = [&]() -> Engine::Routine {
        co_await WebRequestLauncherManager::instance->LaunchResquest(Url("/missing"), "", "GET");
        // Copied before the next request starts, since that one writes into the same static
        // response.
        afterFailure = WebRequestLauncherManager::webRequestHandler.response;
        // A success without a text buffer (a file download) must not keep the error of the request before.
        co_await WebRequestLauncherManager::webRequestHandler.SendWebRequest(Platform::HttpRequest::Download(Url("/file"), file));
        afterDownload = WebRequestLauncherManager::webRequestHandler.response;
        done = true;
    };
    static_cast<void>(runner->StartCoroutine(routine()));
    ASSERT_TRUE(StepUntil([&] { return done; }));

    EXPECT_EQ(afterFailure.webResponseCodeStatus, "404");
    // The server did send "gone", but the body of a failed request is not handed on as a response.
    EXPECT_TRUE(afterFailure.webResponse.empty());
    EXPECT_FALSE(afterFailure.webResponseErrorMessage.empty());
    EXPECT_EQ(afterDownload.webResponseCodeStatus, "200");
    EXPECT_TRUE(afterDownload.webResponse.empty());
    EXPECT_TRUE(afterDownload.webResponseErrorMessage.empty());
    std::filesystem::remove(file);
}

TEST_F(LauncherTest, ANameThatNobodyServesAnswersStatusZero)
{
    bool done = false;
    auto routine = [&]() -> Engine::Routine {
        co_await WebRequestLauncherManager::instance->LaunchResquest("http://127.0.0.1:1/closed", "", "GET");
        done = true;
    };
    static_cast<void>(runner->StartCoroutine(routine()));
    ASSERT_TRUE(StepUntil([&] { return done; }));
    EXPECT_EQ(WebRequestLauncherManager::webRequestHandler.response.webResponseCodeStatus, "0");
    EXPECT_FALSE(WebRequestLauncherManager::webRequestHandler.response.webResponseErrorMessage.empty());
}

TEST_F(LauncherTest, AwaitingARequestFromATask)
{
    server.On("GET", "/voice", [](const RecordedRequest&) { return ScriptedResponse { 200, "audio" }; });
    auto operation = Service::WebRequestAsyncOperation::Send(Platform::HttpRequest::Get(Url("/voice")));
    auto task = Service::VeskWebRequestExtension::GetAwaiter(operation);
    EXPECT_FALSE(task.IsCompleted());
    ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }));
    EXPECT_EQ(task.Result().status, "200");
    EXPECT_EQ(task.Result().body, "audio");

    // Awaiting a request that has ended completes at once.
    auto again = Service::VeskWebRequestExtension::GetAwaiter(operation);
    EXPECT_TRUE(again.IsCompleted());
    EXPECT_EQ(again.Result().body, "audio");
}

TEST_F(LauncherTest, ARequestReleasedBeforeItEndsIsCancelledAndReportedAborted)
{
    server.On("GET", "/hang", [](const RecordedRequest&) { return ScriptedResponse { .neverAnswer = true }; });
    // Declared outside the block because the callback writes it while the operation is being
    // released.
    std::optional<Platform::HttpResponse> seen;
    {
        auto operation = Service::WebRequestAsyncOperation::Send(Platform::HttpRequest::Get(Url("/hang")));
        operation->OnCompleted([&](const Platform::HttpResponse& response) { seen = response; });
        // The release must hit a transfer the server already holds, not one that has yet to start.
        ASSERT_TRUE(StepUntil([&] { return server.RequestCount() == 1; }));
    }
    // No frame is stepped after the block, so the callback must have run during the release
    // itself.
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->status, "0");
    EXPECT_FALSE(seen->Succeeded());
    EXPECT_EQ(http->RunningCount(), 0u);
}
