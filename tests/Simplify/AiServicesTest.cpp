// The AI agents and the two services against loopback fakes of the file server, Mistral and Devana: what is sent,
// how whole and streamed answers are read, and how every failure, a silent server too, ends as "Error".

#include "Platform/Base64/Base64.h"
#include "RequestQueue/RequestQueueFixture.h"
#include "Scripts/Tools/CloudService/AI/AgentApiServiceFactory.h"
#include "Scripts/Tools/CloudService/AI/AgentFactory.h"
#include "Scripts/Tools/CloudService/AI/AiServiceConfig.h"
#include "Scripts/Tools/CloudService/AI/AiServiceNotConfigured.h"
#include "Scripts/Tools/CloudService/AI/DevanaApiService.h"
#include "Scripts/Tools/CloudService/AI/DevanaConfig.h"
#include "Scripts/Tools/CloudService/AI/DevanaRequestBody.h"
#include "Scripts/Tools/CloudService/AI/MistralApiService.h"
#include "Scripts/Tools/CloudService/AI/MistralConfig.h"
#include "Scripts/Tools/CloudService/AI/MistralFileDownloader.h"
#include "Scripts/Tools/CloudService/AI/MistralRequestBody.h"
#include "Support/AiFakeServices.h"
#include "Support/LogCapture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Tests;
namespace AI = Corvane::Scripts::Tools::CloudService::AI;
using AI::Agent;
using AI::AgentType;
using AI::AnswerMode;
using Json = nlohmann::ordered_json;

namespace {

// Owns the services' routines, as the page's sender does.
class Runner final : public Engine::Component { };

// Seconds given to InstallSettings as the request bound. The last test takes "600" as configured
// but lets "601" fall back to 120000 ms, so a larger number here would give a shorter bound.
constexpr double kLongBound = 600;

// A running fake server, settings that lead to it, a store in testing mode and a component that
// hosts the services' coroutines. store and runner are plain pointers which this fixture does not
// delete.
struct AiServicesTest : RequestQueueFixture {
    void SetUp() override
    {
        RequestQueueFixture::SetUp();
        ai.Start();
        ai.InstallSettings(kLongBound);
        store = CreateStore(Storage::BuildModeEnum::Testing);
        runner = Engine::GameObject::Create("Runner")->AddComponent<Runner>();
    }
    void TearDown() override
    {
        // The base fixture ends first, while the fake server is still up, and the server stops
        // after it.
        RequestQueueFixture::TearDown();
        ai.Stop();
    }

    // Writes the provider flag, starts the factory's task and steps frames until it completes.
    // Result() throws again what a failed task holds, so this helper suits agents that can be
    // made; the test of failing agents calls the factory itself. With Mistral, index 2 gives
    // Cog02; with the flag false, index 0 gives Dev01.
    Agent MakeAgent(int index, bool mistral = true)
    {
        store->EditAppData("AiUsingMistral", mistral);
        auto making = AI::AgentFactory::GetAgentFromIndex(index);
        EXPECT_TRUE(StepUntil([&] { return making.IsCompleted(); }));
        return making.Result();
    }

    // The token step, then the message step, each to its end.
    std::unique_ptr<AI::IApiService> Ask(const Agent& agent, const std::string& text, AnswerMode mode)
    {
        // Runs a whole exchange and hands the service back for its state to be read. The coroutine
        // handles are dropped because the end is watched through the service: token or failure
        // first, then isDoneReceiving.
        auto service = AI::AgentApiServiceFactory::GetApiService(agent);
        static_cast<void>(runner->StartCoroutine(service->GetAccessToken()));
        // Waiting for the token alone would spin until StepUntil gives up whenever the key is bad,
        // so a failure ends the wait too.
        EXPECT_TRUE(StepUntil([&] { return service->accessToken() || service->HasFailed(); }));
        // Without a token PostMessage is not started. Callers still find a response, as the failed
        // token step has already set "Error".
        if (!service->accessToken())
            return service;
        static_cast<void>(runner->StartCoroutine(service->PostMessage(text, mode)));
        EXPECT_TRUE(StepUntil([&] { return service->isDoneReceiving(); }));
        return service;
    }

    // Copies the recorded requests whose path is exactly the one given, in the order of the
    // server's record, so back() is the latest. The record runs through the whole test; compare
    // sizes before and after when a loop sends more than once.
    std::vector<RecordedRequest> Sent(const std::string& path) const
    {
        std::vector<RecordedRequest> found;
        for (auto& request : ai.server.Requests()) {
            if (request.path == path)
                found.push_back(request);
        }
        return found;
    }

    // Builds the agent by hand, so no file server request takes part. keyText stands in for the
    // raw text of the key file, which the service parses in its token step; that lets a test pass
    // broken JSON. The body has a system and a user message because one with a single message is
    // refused, and the user content is empty until PostMessage fills it.
    static Agent MistralAgent(const std::string& keyText)
    {
        auto body = AI::MistralRequestBody::FromJsonText(
            R"({"model":"m","messages":[{"role":"system","content":"s"},{"role":"user","content":""}]})");
        return Agent(AgentType::Cog01, keyText, std::make_shared<AI::MistralRequestBody>(body), AI::MistralConfig::API_NAME);
    }
    // Here the key is the bare text, not JSON as for Mistral, and the token has to be asked of the
    // server.
    static Agent DevanaAgent()
    {
        return Agent(AgentType::Dev01, AiFakeServices::kDevanaKey, std::make_shared<AI::DevanaRequestBody>(), AI::DevanaConfig::API_NAME);
    }

    AiFakeServices ai;
    Storage::AppStorageManager* store = nullptr;
    Runner* runner = nullptr;
};

}

TEST_F(AiServicesTest, AMistralAgentIsTheKeyFileThenItsBodyFileFetchedWithBasicCredentials)
{
    const Agent agent = MakeAgent(2);
    const auto requests = ai.server.Requests();
    // An exact count, so an additional request fails the test, and the indexing below stays in
    // range.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/files/key.json");
    EXPECT_EQ(requests[1].path, "/files/COG02.json");
    // The expected header is built from its parts: the user, a colon and the password, encoded
    // together in Base64.
    const std::string basic = "Basic " + Platform::Base64::Encode(std::string(AiFakeServices::kUser) + ":" + AiFakeServices::kPassword);
    for (const auto& request : requests)
        EXPECT_EQ(request.Header("Authorization"), basic);
    EXPECT_EQ(agent.Type, AgentType::Cog02);
    EXPECT_EQ(agent.AgentApiName, "Mistral");
    // The agent carries the key file's JSON text as it came. The key is taken out of it later, by
    // the service's token step.
    EXPECT_EQ(Json::parse(agent.ApiKey)["key"], AiFakeServices::kMistralKey);
    // RequestBody is held through a base pointer, so the cast tells which kind was built. A null
    // stops the test before the pointer is used.
    auto* body = dynamic_cast<const AI::MistralRequestBody*>(agent.RequestBody.get());
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->messages.at(0).content, "Simplify as COG02.");
}

TEST_F(AiServicesTest, ADevanaAgentTakesItsKeyFromTheSecretsWithoutARequest)
{
    const Agent agent = MakeAgent(0, false);
    EXPECT_EQ(agent.Type, AgentType::Dev01);
    EXPECT_EQ(agent.AgentApiName, "Devana");
    EXPECT_EQ(agent.ApiKey, AiFakeServices::kDevanaKey);
    EXPECT_NE(dynamic_cast<const AI::DevanaRequestBody*>(agent.RequestBody.get()), nullptr);
    // Making the agent does not ask for a token yet; that request belongs to the service's
    // GetAccessToken.
    EXPECT_EQ(ai.server.RequestCount(), 0u);
}

TEST_F(AiServicesTest, AnAgentThatCannotBeMadeFailsItsTaskAndAServiceNotSetUpSendsNothing)
{
    struct Case {
        const char* what;
        int index;
        bool mistral;
        std::function<void()> arrange;
        // True where the task must fail with AiServiceNotConfigured and no request may go out. The
        // other rows must fail with some other exception and may have fetched files before that.
        bool notConfigured;
    };
    // Two rows with bad indexes, three with a bad body file, and three whose settings are missing
    // or refused. The body file rows replace one answer, so the key file is still served and the
    // failure comes from the second download.
    const Case cases[] = {
        { "an index of no agent", 4, true, [] {}, false },
        { "an index past the agents", 9, false, [] {}, false },
        { "a body file with one message", 1, true,
            [&] { ai.answersInstead["/files/COG01.json"] = { 200, R"({"model":"m","messages":[{"role":"system","content":"s"}]})" }; }, false },
        { "a body file that is not JSON", 1, true, [&] { ai.answersInstead["/files/COG01.json"] = { 200, "<html>" }; }, false },
        { "a refused body file", 1, true, [&] { ai.answersInstead["/files/COG01.json"] = { 403, "no" }; }, false },
        { "no file server credentials", 1, true,
            [] { AiFakeServices::InstallNoSecrets(); },
            true },
        { "no Devana key", 1, false,
            [] { AiFakeServices::InstallNoSecrets(); },
            true },
        { "a file server over plain http elsewhere", 1, true,
            [&] { ai.InstallSettings(kLongBound, { { "QUILBO_AI_FILE_SERVER_URL", "http://files.example.com/" } }); },
            true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        // Settings, answers and static stores are put back before arrange runs. In the other order
        // InstallSettings would return the secrets that a case has just taken away.
        ai.InstallSettings(kLongBound);
        ai.answersInstead.clear();
        Engine::StaticStores::ResetAll();
        c.arrange();
        // The server's count goes on from case to case, so each one compares with its own start.
        const size_t before = ai.server.RequestCount();
        store->EditAppData("AiUsingMistral", c.mistral);
        auto making = AI::AgentFactory::GetAgentFromIndex(c.index);
        ASSERT_TRUE(StepUntil([&] { return making.IsCompleted(); }));
        // The factory call itself returns normally; the failure sits in the task until Result()
        // throws it.
        EXPECT_TRUE(making.IsFaulted());
        bool notConfigured = false;
        // The specific type is caught first to set the flag. The second handler swallows the other
        // failures and leaves the flag false, which the comparison below then checks.
        try {
            making.Result();
        } catch (const AI::AiServiceNotConfigured&) {
            notConfigured = true;
        } catch (const std::exception&) {
        }
        EXPECT_EQ(notConfigured, c.notConfigured);
        if (c.notConfigured) {
            EXPECT_EQ(ai.server.RequestCount(), before);
        }
    }
    // This failure is thrown straight from the call, with no task between: the agent's API name,
    // "Other", belongs to neither service.
    EXPECT_THROW(AI::AgentApiServiceFactory::GetApiService(Agent(AgentType::Dev01, "k", nullptr, "Other")), std::runtime_error);
}

TEST_F(AiServicesTest, AMistralMessageIsJsonWithTheTextFramedAndItsWholeAnswerIsTheContent)
{
    // Quotes and a line break must be escaped in JSON, the accent tests UTF-8, and ">>>" is the
    // same mark that closes the frame around the text.
    const std::string text = "Il a dit \"stop\" >>> puis\nrien é <b>";
    for (bool tokenControl : { false, true }) {
        SCOPED_TRACE(tokenControl ? "with the end-of-instruction marker" : "plain");
        store->EditAppData("AiTokenControl", tokenControl);
        // The second pass adds to the same record, so the check asks for one more post than
        // before.
        const size_t before = Sent(AiFakeServices::kMistralPath).size();
        auto service = Ask(MakeAgent(3), text, AnswerMode::Whole);
        // The fake answers with "Simple: " before the text it was sent. Equality therefore shows
        // that the text came through framing, escaping and parsing unchanged.
        EXPECT_EQ(service->response(), "Simple: " + text);
        const auto posts = Sent(AiFakeServices::kMistralPath);
        ASSERT_EQ(posts.size(), before + 1);
        const RecordedRequest& post = posts.back();
        EXPECT_EQ(post.Header("Authorization"), std::string("Bearer ") + AiFakeServices::kMistralKey);
        EXPECT_EQ(post.Header("Content-Type"), "application/json");
        const Json body = Json::parse(post.body);
        // ordered_json keeps members in the order they were parsed, so this comparison covers
        // their order as well as their names.
        std::vector<std::string> members;
        for (const auto& [name, value] : body.items())
            members.push_back(name);
        EXPECT_EQ(members, (std::vector<std::string> { "model", "messages", "temperature", "top_p", "max_tokens", "stream", "safe_prompt", "random_seed" }));
        // The text "abc" would go out as "<<<abc>>>", and as "<<<abc>>>[/INST]" with token control
        // on. The marker comes after the closing frame.
        EXPECT_EQ(body["messages"][1]["content"], "<<<" + text + ">>>" + (tokenControl ? "[/INST]" : ""));
        EXPECT_EQ(body["messages"][0]["content"], "Simplify as COG03.");
        EXPECT_EQ(body["stream"], false);
        // The member must be there with a null value; the list of names above already fails if it
        // is left out.
        EXPECT_TRUE(body["random_seed"].is_null());
        EXPECT_EQ(body["temperature"], 0.3);
    }
}

TEST_F(AiServicesTest, AStreamedMistralAnswerGrowsEventByEventEvenWhenAnEventIsSplitAcrossReads)
{
    // seen[i] is the response expected once chunks[i] has been read, so seen needs an entry for
    // every chunk.
    struct Case {
        const char* what;
        std::vector<std::string> chunks;
        std::vector<std::string> seen;
    };
    const std::string a = AiFakeServices::MistralEvents({ "A" })[0];
    // This content itself begins with "data: ", the prefix of an event line. A reader that looked
    // for the prefix inside the JSON would cut the text wrongly.
    const std::string b = AiFakeServices::MistralEvents({ "data: B" })[0];
    const std::string c = AiFakeServices::MistralEvents({ "C" })[0];
    // In the second row, chunk one is all of a and 20 bytes of b. Chunk two is b from byte 20 up
    // to its last byte, as 20 + (size - 21) = size - 1, so b is still open and "A" stays. Chunk
    // three brings that last byte and completes b, along with 7 bytes of c; chunk four finishes c
    // and ends the stream.
    const Case cases[] = {
        { "one event a read", AiFakeServices::MistralEvents({ "A", "data: B", "C" }), { "A", "Adata: B", "Adata: BC", "Adata: BC" } },
        { "events cut inside their JSON and their blank line",
            { a + b.substr(0, 20), b.substr(20, b.size() - 21), b.substr(b.size() - 1) + c.substr(0, 7), c.substr(7) + "data: [DONE]\n\n" },
            { "A", "A", "Adata: B", "Adata: BC" } },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ScriptedResponse streamed { 200, "", "text/event-stream" };
        streamed.chunks = k.chunks;
        // Chunks wait for ReleaseChunks, which lets the loop look at the response between one
        // chunk and the next.
        streamed.holdChunks = true;
        ai.answersInstead[AiFakeServices::kMistralPath] = streamed;
        auto service = AI::AgentApiServiceFactory::GetApiService(MistralAgent(R"({"key":"mistral-key-for-tests"})"));
        static_cast<void>(runner->StartCoroutine(service->GetAccessToken()));
        // Started straight after the token step without a frame between: a Mistral token is read
        // out of the key text and needs no answer from a server.
        static_cast<void>(runner->StartCoroutine(service->PostMessage("abc", AnswerMode::Streamed)));
        // Already an empty text and not an absent value, though nothing has been received.
        EXPECT_EQ(service->response(), "");
        const size_t sentBefore = ai.server.ChunksSent();
        for (size_t i = 0; i < k.chunks.size(); ++i) {
            ai.server.ReleaseChunks();
            // First the server must have sent the chunk, then the service gets frames to read it.
            // Where a chunk completes nothing, the expected text is the previous one and the
            // second wait is met at once.
            ASSERT_TRUE(StepUntil([&] { return ai.server.ChunksSent() == sentBefore + i + 1; }));
            // The frame that reads the chunk shows what it completed.
            ASSERT_TRUE(StepUntil([&] { return service->response() == k.seen[i]; }, 300)) << i << ": " << service->response().value_or("(none)");
        }
        ASSERT_TRUE(StepUntil([&] { return service->isDoneReceiving(); }));
        EXPECT_EQ(service->response(), "Adata: BC");
        EXPECT_EQ(Json::parse(Sent(AiFakeServices::kMistralPath).back().body)["stream"], true);
        // The service is destroyed at the end of this pass while runner lives on, so its routines
        // are stopped first.
        runner->StopAllCoroutines();
    }
}

TEST_F(AiServicesTest, ADevanaAnswerIsTheRawTextWithTheClientTokenSentInTheBody)
{
    // The fake's answer looks like an event with JSON in it. The response must still be that text,
    // letter for letter, with nothing parsed out.
    ai.simplify = [](const std::string& text) { return "data: {\"raw\": \"" + text + "\"}"; };
    // Both modes must give the same request and response; "stream" is true in the body even when a
    // whole answer is asked for.
    for (AnswerMode mode : { AnswerMode::Whole, AnswerMode::Streamed }) {
        auto service = Ask(MakeAgent(0, false), "Bonjour", mode);
        EXPECT_EQ(service->response(), "data: {\"raw\": \"Bonjour\"}");
        EXPECT_EQ(service->accessToken(), AiFakeServices::kDevanaToken);
        const Json body = Json::parse(Sent(AiFakeServices::kDevanaMessagePath).back().body);
        // Compared as dumped text, so the order of members counts too. Json::array is spelled out
        // because nlohmann reads a bare list of pairs that start with strings as an object.
        EXPECT_EQ(body.dump(), Json({ { "client_token", AiFakeServices::kDevanaToken },
                                         { "messages", Json::array({ Json { { "role", "user" }, { "content", "<<<Bonjour>>>" } } }) },
                                         { "stream", true }, { "custom", Json::array({ Json { { "disableAutomaticIdentity", true } } }) } })
                                   .dump());
        // The key goes in the header of the token request, and the token it earns goes in the body
        // of the message.
        EXPECT_EQ(Sent(AiFakeServices::kDevanaTokenPath).back().Header("Authorization"), std::string("Bearer ") + AiFakeServices::kDevanaKey);
    }
}

TEST_F(AiServicesTest, EveryFailedStepEndsAsErrorAndNoSecretReachesTheLog)
{
    struct Case {
        const char* what;
        Agent agent;
        // The path whose answer is replaced. Left empty, the fake keeps its usual answers and the
        // agent's own key makes the case fail.
        std::string path;
        ScriptedResponse answer;
        AnswerMode mode = AnswerMode::Whole;
    };
    // Some rows fail in the token step and others in the message step. Ask handles both, and each
    // must end with the same response.
    const Case cases[] = {
        { "a key file that is not JSON", MistralAgent("key=abc"), "", {} },
        { "a key file without key", MistralAgent(R"({"token":"abc"})"), "", {} },
        { "an empty key file (its download failed)", MistralAgent(""), "", {} },
        { "Mistral refuses the key", MistralAgent(R"({"key":"wrong"})"), "", {} },
        { "a whole answer without content", MistralAgent(R"({"key":"mistral-key-for-tests"})"), AiFakeServices::kMistralPath,
            { 200, R"({"choices":[{"message":{"role":"assistant"}}]})" } },
        { "a streamed answer the server breaks off", MistralAgent(R"({"key":"mistral-key-for-tests"})"), AiFakeServices::kMistralPath,
            { 500, R"({"message":"overloaded"})" }, AnswerMode::Streamed },
        { "a token answer that is not JSON", DevanaAgent(), AiFakeServices::kDevanaTokenPath, { 200, "token: abc" } },
        { "a token answer without token", DevanaAgent(), AiFakeServices::kDevanaTokenPath, { 200, R"({"access":"abc"})" } },
        { "a token that is not text", DevanaAgent(), AiFakeServices::kDevanaTokenPath, { 200, R"({"token":5})" } },
        { "a refused token", DevanaAgent(), AiFakeServices::kDevanaTokenPath, { 401, R"({"message":"no"})" } },
        { "a refused message", DevanaAgent(), AiFakeServices::kDevanaMessagePath, { 503, "busy" }, AnswerMode::Streamed },
    };
    // One capture spans the failures and the two successes, since the secrets are looked for in
    // the log after all of them.
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ai.answersInstead.clear();
        if (!c.path.empty())
            ai.answersInstead[c.path] = c.answer;
        auto service = Ask(c.agent, "Un texte.", c.mode);
        EXPECT_EQ(service->response(), "Error");
    }
    // One success too, so that every secret has been used.
    ai.answersInstead.clear();
    EXPECT_EQ(Ask(MakeAgent(1), "Un texte.", AnswerMode::Streamed)->response(), "Simple: Un texte.");
    EXPECT_EQ(Ask(MakeAgent(1, false), "Un texte.", AnswerMode::Whole)->response(), "Simple: Un texte.");
    // The credentials travel in encoded form, so a logged header would give the password away
    // without containing its plain text. That form is searched for as well.
    const std::string basic = Platform::Base64::Encode(std::string(AiFakeServices::kUser) + ":" + AiFakeServices::kPassword);
    for (const std::string& secret : { std::string(AiFakeServices::kPassword), std::string(AiFakeServices::kMistralKey),
             std::string(AiFakeServices::kDevanaKey), std::string(AiFakeServices::kDevanaToken), basic })
        EXPECT_FALSE(log.Contains(secret)) << secret;
    // Shows that the capture does receive the services' messages; with an empty log the checks
    // above would pass without proving a thing.
    EXPECT_TRUE(log.Contains("Mistral: the key file is not a JSON object"));
}

TEST_F(AiServicesTest, AServerThatNeverAnswersEndsAsErrorWhenTheBoundPasses)
{
    // Seconds. Long enough to check that nothing fails early, short enough to step through for
    // each case.
    constexpr double kBound = 2;
    ai.InstallSettings(kBound);
    struct Case {
        const char* what;
        Agent agent;
        std::string path;
        AnswerMode mode;
    };
    const Case cases[] = {
        { "a whole Mistral answer", MistralAgent(R"({"key":"mistral-key-for-tests"})"), AiFakeServices::kMistralPath, AnswerMode::Whole },
        { "a streamed Mistral answer", MistralAgent(R"({"key":"mistral-key-for-tests"})"), AiFakeServices::kMistralPath, AnswerMode::Streamed },
        { "the Devana token", DevanaAgent(), AiFakeServices::kDevanaTokenPath, AnswerMode::Whole },
        { "a Devana answer", DevanaAgent(), AiFakeServices::kDevanaMessagePath, AnswerMode::Streamed },
    };
    ScriptedResponse silent;
    silent.neverAnswer = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The whole map is replaced, so the silence of the previous case does not remain on its
        // path.
        ai.answersInstead = { { c.path, silent } };
        const size_t before = ai.server.RequestCount();
        auto service = AI::AgentApiServiceFactory::GetApiService(c.agent);
        static_cast<void>(runner->StartCoroutine(service->GetAccessToken()));
        // For the token case the hanging request is the token itself, so no message follows. The
        // others need their token before the silent path is reached.
        if (c.path != AiFakeServices::kDevanaTokenPath) {
            ASSERT_TRUE(StepUntil([&] { return service->accessToken().has_value(); }));
            static_cast<void>(runner->StartCoroutine(service->PostMessage("Un texte.", c.mode)));
        }
        // Read after the request's coroutine has been started; the time is taken from the driver's
        // clock, which moves as frames are stepped.
        const double sent = driver->clock().Now();
        ASSERT_TRUE(StepUntil([&] { return ai.server.RequestCount() > before; }, 30));
        // Up to 1.9 s the service must not have failed, and the 0.2 s after the loop carry the
        // clock past 2 s. The failure is thus held to a narrow span around the bound.
        while (driver->clock().Now() - sent < kBound - 0.1) {
            driver->Step();
            ASSERT_FALSE(service->HasFailed());
        }
        driver->RunFor(0.2);
        EXPECT_EQ(service->response(), "Error");
        runner->StopAllCoroutines();
    }
    // The file server's downloads too: the empty text.
    ai.answersInstead = { { AiFakeServices::kKeyPath, silent } };
    // A download that times out completes with an empty text and does not fault. This is the empty
    // key file of the failure table above. The agent type has no bearing on the key file's
    // address.
    auto key = AI::MistralFileDownloader::RequestFileFromServer(AI::MistralConfig::Method::AUTH, AgentType::Undefined);
    // The clock is taken past the bound first; the short wait after it leaves a little room for
    // the task to complete.
    driver->RunFor(kBound + 0.2);
    ASSERT_TRUE(StepUntil([&] { return key.IsCompleted(); }, 5));
    EXPECT_EQ(key.Result(), "");
}

TEST_F(AiServicesTest, TheAddressesJoinTheirBasesWhateverTheirSlashes)
{
    const std::string base = ai.server.BaseUrl();
    using M = AI::MistralConfig::Method;
    using D = AI::DevanaConfig::Method;
    // AUTH leads to the fixed key file and GET to a file named after the agent type. POST gives
    // the same address for Dev01 here and for Undefined below.
    EXPECT_EQ(AI::MistralConfig::GetUrlFor(M::AUTH, AgentType::Undefined), base + "/files/key.json");
    EXPECT_EQ(AI::MistralConfig::GetUrlFor(M::GET, AgentType::Cog02), base + "/files/COG02.json");
    EXPECT_EQ(AI::MistralConfig::GetUrlFor(M::POST, AgentType::Dev01), base + "/mistral/v1/chat/completions");
    // A method outside the enum gives the text "404" as its address and does not throw.
    EXPECT_EQ(AI::MistralConfig::GetUrlFor(static_cast<M>(7), AgentType::Dev01), "404");
    EXPECT_EQ(AI::DevanaConfig::GetUrlFor(D::AUTH), base + "/devana/v1/chat/conversation/public/message/token");
    EXPECT_EQ(AI::DevanaConfig::GetUrlFor(D::POST), base + "/devana/v1/chat/conversation/public/message/");
    EXPECT_EQ(AI::DevanaConfig::GetUrlFor(static_cast<D>(-1)), "404");
    // Now the file server's base has no closing slash and Mistral's has one. Both must still join
    // with a single slash.
    ai.InstallSettings(kLongBound, { { "QUILBO_AI_FILE_SERVER_URL", base + "/files" }, { "QUILBO_MISTRAL_API_URL", base + "/mistral/" } });
    EXPECT_EQ(AI::MistralConfig::GetUrlFor(M::AUTH, AgentType::Undefined), base + "/files/key.json");
    EXPECT_EQ(AI::MistralConfig::GetUrlFor(M::POST, AgentType::Undefined), base + "/mistral/v1/chat/completions");
}

TEST_F(AiServicesTest, TheBoundIsTheConfiguredSecondsWhenTheyMakeSenseElseTwoMinutes)
{
    // text is the setting as written, in seconds; milliseconds is the bound that must come of it,
    // with 120000 as the fallback.
    struct Case {
        const char* text;
        long long milliseconds;
    };
    // 0.1 and 600 are accepted while 0.05 and 601 are not, which places the limits of the range.
    // "5s" shows that a number with text after it is refused as a whole. "nan" needs its own row
    // because comparisons with NaN are false, so a plain check for too small or too large would
    // let it through.
    for (const Case& c : { Case { "2.5", 2500 }, Case { "600", 600000 }, Case { "0.1", 100 }, Case { "", 120000 }, Case { "abc", 120000 },
             Case { "5s", 120000 }, Case { "0.05", 120000 }, Case { "601", 120000 }, Case { "nan", 120000 }, Case { "-3", 120000 } }) {
        SCOPED_TRACE(c.text);
        ai.InstallSettings(kLongBound, { { "QUILBO_AI_REQUEST_TIMEOUT_SECONDS", c.text } });
        EXPECT_EQ(AI::AiServiceConfig::RequestBound().count(), c.milliseconds);
    }
}
