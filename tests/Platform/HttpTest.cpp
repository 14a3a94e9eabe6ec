/*
 * Drives the libcurl-backed client against servers on the loopback address and compares what the
 * server recorded with what the client reported. The fixture starts a recording server for each
 * test; Run sends one request and polls until its completion has stored the response. Completions
 * of Send arrive through Poll on the test's own thread, so a test that waits for one has to keep
 * polling, while SendBlocking needs no polling. The multipart and streaming tests bring their own
 * httplib server on a second thread and join it before they read the results. The last test
 * replaces the network with an in-memory fake.
 */
#include "Platform/Folders/TemporaryFolders.h"
#include "Platform/Http/CurlHttp.h"
#include "Platform/Http/FakeHttp.h"
#include "Platform/Http/HttpClient.h"
#include "Support/LogCapture.h"
#include "Support/LoopbackServer.h"

#include <condition_variable>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <httplib.h>
#include <iterator>
#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

using namespace Platform;
using namespace std::chrono_literals;
using Tests::LoopbackServer;
using Tests::ScriptedResponse;

namespace {

// Members are destroyed in reverse order, so the client goes first and the server it may still be
// connected to goes after it.
class CurlHttpTest : public testing::Test {
protected:
    void SetUp() override { server.Start(); }

    std::string Url(const std::string& path) const { return server.BaseUrl() + path; }

    // Polls as a frame loop would until `done`; the real-time limit only keeps a broken build from hanging.
    template <typename Predicate>
    bool PollUntil(Predicate done)
    {
        auto limit = std::chrono::steady_clock::now() + 30s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit)
                return false;
            // The wait is short so that `done` and the time limit are looked at again soon; it is
            // Poll that runs the completions `done` usually depends on.
            http.WaitForActivity(20ms);
            http.Poll();
        }
        return true;
    }

    // Turns the callback interface into a plain call. If no completion comes in time, the
    // expectation records a failure and a default response is returned, so the caller's own checks
    // still run instead of reading an empty optional.
    HttpResponse Run(HttpRequest request)
    {
        std::optional<HttpResponse> result;
        http.Send(std::move(request), [&](const HttpResponse& response) { result = response; });
        EXPECT_TRUE(PollUntil([&] { return result.has_value(); }));
        return result.value_or(HttpResponse {});
    }

    LoopbackServer server;
    CurlHttp http;
};

TEST_F(CurlHttpTest, EachMethodSendsItsBodyAndReportsTheStatusAsText)
{
    struct Case {
        const char* what;
        HttpRequest request;
        const char* method;
        std::string sentBody;
        std::string sentType;
        // Used twice: the server is told to answer with this number, and the client must report it
        // as text.
        int status;
        HttpOutcome outcome;
    };
    // In the form row the space must go out as %20 and the plus in "z+" as %2B; a bare plus would
    // be read back as a space by a form decoder.
    const Case cases[] = {
        { "GET", HttpRequest::Get(Url("/r/get")), "GET", "", "", 200, HttpOutcome::Success },
        { "PUT with UTF-8", HttpRequest::Put(Url("/r/put"), R"({"text":"Ça déjà ✓"})"), "PUT", R"({"text":"Ça déjà ✓"})",
            "application/json", 201, HttpOutcome::Success },
        { "PUT with an empty body", HttpRequest::Put(Url("/r/put-empty"), ""), "PUT", "", "application/json", 200, HttpOutcome::Success },
        { "url-encoded form POST",
            HttpRequest::PostForm(Url("/r/form"), { { "config", R"({"a":"1 2"})" }, { "b", "x&y=z+" } }, FormEncoding::UrlEncoded),
            "POST", "config=%7B%22a%22%3A%221%202%22%7D&b=x%26y%3Dz%2B", "application/x-www-form-urlencoded", 200,
            HttpOutcome::Success },
        { "raw POST", HttpRequest::PostRaw(Url("/r/raw"), "raw\nbody", "text/plain"), "POST", "raw\nbody", "text/plain", 202,
            HttpOutcome::Success },
        { "DELETE", HttpRequest::Delete(Url("/r/delete")), "DELETE", "", "", 204, HttpOutcome::Success },
        { "not found", HttpRequest::Get(Url("/r/missing")), "GET", "", "", 404, HttpOutcome::ProtocolError },
        { "server error on PUT", HttpRequest::Put(Url("/r/fail"), "{}"), "PUT", "{}", "application/json", 500,
            HttpOutcome::ProtocolError },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cuts the base URL off again, leaving for example "/r/get", because the server registers
        // its handlers by path.
        std::string path = c.request.url.substr(server.BaseUrl().size());
        std::string answer = std::string("answer to ") + c.what;
        // The handler refers to this iteration's `answer`, which works because every case has a
        // path of its own and Run waits for the response. A 204 answer has no body in HTTP, so
        // none is scripted or expected for it.
        server.On(c.method, path, [&](const Tests::RecordedRequest&) { return ScriptedResponse { c.status, c.status == 204 ? "" : answer }; });
        size_t before = server.RequestCount();

        HttpResponse response = Run(c.request);

        // Exactly one more request shows that nothing was sent twice, and also that back() below
        // has an element to return.
        ASSERT_EQ(server.RequestCount(), before + 1);
        Tests::RecordedRequest sent = server.Requests().back();
        EXPECT_EQ(sent.method, c.method);
        EXPECT_EQ(sent.body, c.sentBody);
        EXPECT_EQ(sent.Header("Content-Type"), c.sentType);
        EXPECT_EQ(response.status, std::to_string(c.status));
        EXPECT_EQ(response.outcome, c.outcome);
        EXPECT_EQ(response.body, c.status == 204 ? "" : answer);
        // Only the status number has to appear in the message; the rest of its wording is left
        // open.
        if (c.outcome == HttpOutcome::ProtocolError)
            EXPECT_NE(response.error.find(std::to_string(c.status)), std::string::npos) << response.error;
        else
            EXPECT_EQ(response.error, "");
    }
}

TEST_F(CurlHttpTest, MultipartFormCarriesEveryPart)
{
    // The recording server keeps no parts, so this one reads them itself.
    httplib::Server upload;
    // Filled on the server's thread and read by the test only after that thread has been joined,
    // so it needs no lock.
    httplib::MultipartFormDataMap parts;
    upload.set_keep_alive_max_count(1); // lets stop() return at once
    upload.Post("/upload", [&](const httplib::Request& request, httplib::Response& response) {
        parts = request.files;
        response.set_content("ok", "text/plain");
    });
    int port = upload.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { upload.listen_after_bind(); });
    // The request and the later stop() should both meet a server that is already running.
    while (!upload.is_running())
        std::this_thread::yield();

    // The length is given because the third byte is zero: FF D8 00 and "jpeg" make 7 bytes, while
    // a plain literal would end after two.
    const std::string jpeg("\xFF\xD8\x00jpeg", 7);
    HttpResponse response = Run(HttpRequest::PostForm("http://127.0.0.1:" + std::to_string(port) + "/upload",
        { { "input_type", "image" }, { "input_file", jpeg, "page.jpg", "image/jpeg" } }, FormEncoding::Multipart));
    upload.stop();
    serving.join();

    EXPECT_EQ(response.status, "200");
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts.find("input_type")->second.content, "image");
    const auto& file = parts.find("input_file")->second;
    EXPECT_EQ(file.content, jpeg);
    EXPECT_EQ(file.filename, "page.jpg");
    EXPECT_EQ(file.content_type, "image/jpeg");
}

TEST_F(CurlHttpTest, ABodyCanBeReadWhileItStreamsIn)
{
    // A chunked answer whose second half waits until the test has seen the first.
    httplib::Server streaming;
    streaming.set_keep_alive_max_count(1);
    std::mutex mutex;
    std::condition_variable changed;
    bool release = false;
    const std::string first = "data: {\"a\":1}";
    const std::string second = "data: [DONE]";
    streaming.Get("/stream", [&](const httplib::Request&, httplib::Response& response) {
        // The provider runs on the server's thread. It sends the first half, blocks until the test
        // sets `release`, then sends the second half and ends the answer.
        response.set_chunked_content_provider("text/event-stream", [&](size_t, httplib::DataSink& sink) {
            sink.write(first.data(), first.size());
            std::unique_lock lock(mutex);
            // The predicate covers a release that came before the wait began, and the 20 s cap
            // lets the server thread finish even if none ever comes.
            changed.wait_for(lock, 20s, [&] { return release; });
            sink.write(second.data(), second.size());
            sink.done();
            return true;
        });
    });
    int port = streaming.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { streaming.listen_after_bind(); });
    while (!streaming.is_running())
        std::this_thread::yield();

    std::optional<HttpResponse> result;
    HttpHandle handle = http.Send(HttpRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/stream"),
        [&](const HttpResponse& response) { result = response; });
    // EXPECT rather than ASSERT: a fatal check would leave the test while `serving` is still
    // joinable, and destroying a joinable std::thread ends the whole program.
    EXPECT_TRUE(PollUntil([&] { return http.ReceivedSoFar(handle) == first; }));
    // The server is still holding back the second half, so the request cannot have finished yet.
    EXPECT_TRUE(http.IsRunning(handle));
    {
        // Setting the flag under the mutex keeps the notification from falling between the
        // waiter's look at the flag and its going to sleep.
        std::lock_guard lock(mutex);
        release = true;
    }
    changed.notify_all();
    EXPECT_TRUE(PollUntil([&] { return result.has_value(); }));
    streaming.stop();
    serving.join();
    // A fatal check is fine from here on, as the server thread has been joined.
    ASSERT_TRUE(result);
    EXPECT_EQ(result->body, first + second);
}

TEST_F(CurlHttpTest, SendsHeadersAndReturnsTheAnswersHeaders)
{
    server.Script({ .status = 200, .body = "{}", .headers = { { "X-Answer", "yes" } } });
    HttpResponse response = Run(HttpRequest::Get(Url("/h")).WithHeader("Authorization", "Bearer t0ken"));
    EXPECT_EQ(server.Requests().back().Header("Authorization"), "Bearer t0ken");
    // Sent as "X-Answer" and asked for in lower case: looking up a response header ignores case.
    EXPECT_EQ(response.Header("x-answer"), "yes");
    EXPECT_EQ(response.Header("Content-Type"), "application/json");
}

TEST_F(CurlHttpTest, DownloadsBytesAndFilesWhole)
{
    // The explicit length keeps the embedded zero bytes, at which a string made from the bare
    // literal would stop.
    const std::string bytes("ID3\x00\x01\xFF\xFE mp3 \x00 end", 16);
    server.On("GET", "/speech.mp3", [&](const Tests::RecordedRequest&) { return ScriptedResponse { 200, bytes, "audio/mpeg" }; });
    TemporaryFolders folders;

    EXPECT_EQ(Run(HttpRequest::Get(Url("/speech.mp3"))).body, bytes);

    // Nothing in this test creates the "audio" subfolder, so the download has to manage with a
    // target whose parent may not exist yet.
    auto target = folders.CacheFolder() / "audio" / "speech.mp3";
    HttpResponse saved = Run(HttpRequest::Download(Url("/speech.mp3"), target));
    ASSERT_TRUE(saved.Succeeded()) << saved.error;
    EXPECT_EQ(saved.file, target);
    // The bytes of a download go to the file alone; `body` stays empty.
    EXPECT_EQ(saved.body, "");
    std::ifstream in(target, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
    // While a download runs its data may sit beside the target under the ".part" name, and after
    // success only the target may remain.
    EXPECT_FALSE(std::filesystem::exists(target.string() + ".part"));

    // A refused download leaves no file behind, neither whole nor partial.
    auto missing = folders.CacheFolder() / "missing.bin";
    // No handler is registered for this path, so the server answers 404.
    HttpResponse refused = Run(HttpRequest::Download(Url("/nothing-here"), missing));
    EXPECT_EQ(refused.status, "404");
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_FALSE(std::filesystem::exists(missing.string() + ".part"));
}

TEST_F(CurlHttpTest, CompletionsRunInsidePollOnThePollingThread)
{
    server.Script({ 200, "x" });
    bool done = false;
    std::thread::id deliveredOn;
    // A plain bool without a lock is enough, because the callback runs on the thread that polls,
    // which is this one.
    http.Send(HttpRequest::Get(Url("/a")), [&](const HttpResponse&) {
        done = true;
        deliveredOn = std::this_thread::get_id();
    });
    // Send must return without having called the completion, however quickly the server answers.
    EXPECT_FALSE(done);
    ASSERT_TRUE(PollUntil([&] { return done; }));
    EXPECT_EQ(deliveredOn, std::this_thread::get_id());
}

TEST_F(CurlHttpTest, AServerThatNeverAnswersEndsAsAFailureWithStatusZero)
{
    server.Script({ .neverAnswer = true });
    // The short timeouts end the request long before PollUntil's 30 s, so the failure seen here is
    // the client's own.
    HttpResponse response = Run(HttpRequest::Put(Url("/hang"), "{}").WithTimeouts(2000ms, 300ms));
    EXPECT_EQ(response.outcome, HttpOutcome::ConnectionError);
    // "0" stands for no HTTP answer at all; `timedOut` then tells silence from a refused
    // connection, which the next test covers.
    EXPECT_EQ(response.status, "0");
    EXPECT_TRUE(response.timedOut);
    EXPECT_FALSE(response.error.empty());
}

TEST_F(CurlHttpTest, NoAnswerFromAClosedPortGivesStatusZero)
{
    // A port that was free a moment ago: nothing listens there.
    int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    // The braces leave the port at 0, so bind picks a free one and getsockname reads it back.
    // Without a call to listen, and with the socket closed again, a connection to that port is
    // refused.
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);

    // The port is stored in network byte order and needs ntohs before it is printed into the URL.
    HttpResponse response = Run(HttpRequest::Get("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/"));
    EXPECT_EQ(response.outcome, HttpOutcome::ConnectionError);
    EXPECT_EQ(response.status, "0");
    EXPECT_FALSE(response.timedOut);
}

TEST_F(CurlHttpTest, ARedirectToPlainHttpIsNotFollowed)
{
    server.On("GET", "/target", [](const Tests::RecordedRequest&) { return ScriptedResponse { 200, "followed" }; });
    // One absolute and one relative location. The relative one inherits the scheme of the request,
    // so both lead to a plain http address.
    const std::string locations[] = { Url("/target"), "/target" };
    for (const auto& location : locations) {
        SCOPED_TRACE(location);
        server.On("GET", "/start", [&](const Tests::RecordedRequest&) {
            return ScriptedResponse { .status = 302, .body = "", .headers = { { "Location", location } } };
        });
        size_t before = server.RequestCount();
        HttpResponse response = Run(HttpRequest::Get(Url("/start")));
        EXPECT_FALSE(response.Succeeded());
        EXPECT_NE(response.body, "followed");
        // One request and not two: the client stopped at /start and never asked for /target.
        EXPECT_EQ(server.RequestCount(), before + 1);
        EXPECT_EQ(server.Requests().back().path, "/start");
        EXPECT_EQ(response.error, "redirect to a non-https address refused");
    }
}

// Under the Refuse policy a redirect is an ordinary answer: the outcome is Success and the status,
// Location header and body reach the caller. In the test above, with the policy left as it was,
// the refused redirect is a failure.
TEST_F(CurlHttpTest, ARequestThatRefusesRedirectsGetsTheRedirectAsItsAnswer)
{
    server.On("GET", "/target", [](const Tests::RecordedRequest&) { return ScriptedResponse { 200, "followed" }; });
    server.On("GET", "/moved", [&](const Tests::RecordedRequest&) {
        return ScriptedResponse { .status = 301, .body = "moved", .headers = { { "Location", Url("/target") } } };
    });
    HttpRequest request = HttpRequest::Get(Url("/moved"));
    request.redirects = RedirectPolicy::Refuse;
    HttpResponse response = Run(request);
    EXPECT_EQ(response.outcome, HttpOutcome::Success);
    EXPECT_EQ(response.status, "301");
    EXPECT_EQ(response.Header("location"), Url("/target"));
    EXPECT_EQ(response.body, "moved");
    // The count starts at zero in each test because the fixture makes a new server, so 1 means the
    // target was not fetched.
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST_F(CurlHttpTest, AnAnswerLongerThanTheBodyLimitIsBrokenOff)
{
    const std::string answer(4096, 'x');
    // This one script answers all four requests of the test.
    server.Script({ 200, answer });
    struct Case {
        size_t limit;
        bool tooLarge;
    };
    // A limit of 0 means no limit, and the limit itself is still allowed: 4096 bytes pass under
    // 4096 and fail under 4095, one byte too many.
    for (Case c : { Case { 0, false }, Case { 4096, false }, Case { 4095, true } }) {
        SCOPED_TRACE(c.limit);
        HttpRequest request = HttpRequest::Get(Url("/big"));
        request.maxBodyBytes = c.limit;
        // Sent blocking here, while the download below goes through Run, so the limit is checked
        // on both ways of sending.
        HttpResponse response = http.SendBlocking(request);
        EXPECT_EQ(response.bodyTooLarge, c.tooLarge);
        EXPECT_EQ(response.Succeeded(), !c.tooLarge) << response.error;
        // An answer broken off for its size must not look like a timeout.
        EXPECT_FALSE(response.timedOut);
        if (!c.tooLarge)
            EXPECT_EQ(response.body, answer);
    }

    // A download broken off leaves no file behind.
    TemporaryFolders folders;
    auto target = folders.CacheFolder() / "big.bin";
    HttpRequest download = HttpRequest::Download(Url("/big"), target);
    download.maxBodyBytes = 100;
    HttpResponse response = Run(download);
    EXPECT_TRUE(response.bodyTooLarge);
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_FALSE(std::filesystem::exists(target.string() + ".part"));
}

TEST_F(CurlHttpTest, ACancelledRequestNeverCompletes)
{
    server.Script({ .neverAnswer = true });
    int completions = 0;
    HttpHandle first = http.Send(HttpRequest::Get(Url("/hang")), [&](const HttpResponse&) { ++completions; });
    // Waits until the server has seen the request, so that Cancel meets one in flight and not one
    // still waiting to be sent.
    ASSERT_TRUE(PollUntil([&] { return server.RequestCount() >= 1; }));
    EXPECT_TRUE(http.IsRunning(first));
    http.Cancel(first);
    EXPECT_FALSE(http.IsRunning(first));
    http.Cancel(first); // twice is harmless

    // A completion may cancel another running request.
    server.On("GET", "/quick", [](const Tests::RecordedRequest&) { return ScriptedResponse { 200, "q" }; });
    server.On("GET", "/slow", [](const Tests::RecordedRequest&) { return ScriptedResponse { .neverAnswer = true }; });
    // Adds 100 where the others add 1, so the final total tells which completions ran: 1 means
    // only /quick did, 101 would mean that /slow completed despite its cancellation.
    HttpHandle slow = http.Send(HttpRequest::Get(Url("/slow")), [&](const HttpResponse&) { completions += 100; });
    http.Send(HttpRequest::Get(Url("/quick")), [&](const HttpResponse&) {
        ++completions;
        // This runs inside Poll, which therefore has to cope with its set of running requests
        // changing while it delivers a completion.
        http.Cancel(slow);
    });
    // /slow never answers, so the count can reach zero only if cancelled requests are no longer
    // counted.
    ASSERT_TRUE(PollUntil([&] { return http.RunningCount() == 0; }));
    EXPECT_EQ(completions, 1);
}

TEST_F(CurlHttpTest, BlockingSendOnAWorkerThreadFollowsTheSameRules)
{
    server.Script({ 201, "made" });
    // launch::async forces a separate thread, and get() blocks this one without polling, so the
    // blocking call has to carry its transfer through by itself.
    auto worker = std::async(std::launch::async, [&] { return http.SendBlocking(HttpRequest::Put(Url("/w"), "{}")); });
    HttpResponse response = worker.get();
    EXPECT_EQ(response.status, "201");
    EXPECT_EQ(response.body, "made");
    EXPECT_EQ(server.Requests().back().Header("Content-Type"), "application/json");

    server.Script({ .neverAnswer = true });
    // The same timeouts as in the polled test must give the same result: status "0" and `timedOut`
    // set.
    HttpResponse hung = http.SendBlocking(HttpRequest::Get(Url("/hang")).WithTimeouts(2000ms, 300ms));
    EXPECT_EQ(hung.status, "0");
    EXPECT_TRUE(hung.timedOut);
}

TEST_F(CurlHttpTest, AHeaderWithALineBreakIsRefusedBeforeSending)
{
    Tests::LogCapture log;
    // Passed on unchanged, the line break would end X-Name and turn the rest of the value into a
    // header of its own.
    HttpResponse response = Run(HttpRequest::Get(Url("/x")).WithHeader("X-Name", "a\r\nX-Injected: 1"));
    EXPECT_FALSE(response.Succeeded());
    EXPECT_EQ(response.status, "0");
    // The caller still gets a completion, but nothing has reached the server.
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(CurlHttpTest, TheClientAddsItsDefaultHeadersUnlessTheRequestSetsThem)
{
    server.Script({ 200, "" });
    // The client sends through the fixture's `http`, so PollUntil, which polls that object, also
    // delivers the client's completions.
    HttpClient client(http);
    client.AddDefaultHeader("Authorization", "Basic dXNlcjpwYXNz");
    client.AddDefaultHeader("X-App", "quilbo");
    std::optional<HttpResponse> result;
    // The request's own header is written "x-app" and the default "X-App"; they must count as the
    // same header, with the request's value winning.
    client.Send(HttpRequest::Get(Url("/a")).WithHeader("x-app", "own"), [&](const HttpResponse& r) { result = r; });
    ASSERT_TRUE(PollUntil([&] { return result.has_value(); }));
    auto sent = server.Requests().back();
    EXPECT_EQ(sent.Header("Authorization"), "Basic dXNlcjpwYXNz");
    EXPECT_EQ(sent.Header("X-App"), "own");

    client.ClearDefaultHeaders();
    client.SendBlocking(HttpRequest::Get(Url("/b")));
    // A header that was not sent reads as an empty string.
    EXPECT_EQ(server.Requests().back().Header("Authorization"), "");
}

TEST(FakeHttp, AnswersAtTheNextPollAndHoldsWhenAsked)
{
    FakeHttp http;
    // The handler decides each answer from the request alone, here 200 for one URL and 404 for the
    // rest.
    http.SetHandler([](const HttpRequest& request) { return FakeHttp::Answer(request.url == "u/ok" ? 200 : 404, "b"); });
    std::vector<std::string> statuses;
    http.Send(HttpRequest::Get("u/ok"), [&](const HttpResponse& r) { statuses.push_back(r.status); });
    // Set after the first Send and yet it holds that answer back too, since answers are given out
    // at Poll and not at Send.
    http.HoldAnswers(true);
    HttpHandle held = http.Send(HttpRequest::Get("u/no"), [&](const HttpResponse& r) { statuses.push_back(r.status); });
    http.SetPartialBody(held, "par");
    http.Poll();
    EXPECT_TRUE(statuses.empty());
    EXPECT_EQ(http.ReceivedSoFar(held), "par");
    http.HoldAnswers(false);
    http.Poll();
    // Once released, both answers arrive in a single Poll, in the order the requests were sent.
    EXPECT_EQ(statuses, (std::vector<std::string> { "200", "404" }));
    EXPECT_EQ(http.Requests().size(), 2u);
}

}
