/*
 * Runs the Translate, Comprehend, Textract and Polly clients against a loopback HTTP fake that
 * records requests, checks their signatures and gives scripted answers. A test sets up the
 * answers, makes the call, then looks at both the returned result and the recorded requests, which
 * covers what is sent as well as what is read. Failures come back as values with a kind, type,
 * message and HTTP status, and several tests also look for them in the captured log. One test
 * replaces the network with an injected send function to produce transport outcomes directly.
 */
#include "Platform/Aws/ComprehendClient.h"
#include "Platform/Aws/PollyClient.h"
#include "Platform/Aws/TextractClient.h"
#include "Platform/Aws/TranslateClient.h"
#include "Platform/Http/FakeHttp.h"
#include "Support/AwsFakeServices.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <thread>

using namespace Platform::Aws;
using Tests::AwsFakeError;
using Tests::AwsFakeService;
using Tests::AwsFakeServices;
using Tests::RecordedRequest;
using Json = nlohmann::ordered_json;

namespace {

// googletest builds a new fixture object for each test, so recorded requests, scripted answers and
// log lines don't carry over from one test to the next.
class AwsClients : public testing::Test {
protected:
    void SetUp() override { aws.Start(); }

    // What every signed request carries, whatever the service.
    void ExpectSignedFor(const RecordedRequest& request, const std::string& service)
    {
        // The port belongs in the Host value because it is not the default one for HTTP, and Host
        // is part of what gets signed.
        EXPECT_EQ(request.Header("Host"), "127.0.0.1:" + std::to_string(aws.Server().Port()));
        // The expected time is constant. Its first eight characters, 20150830, return in the
        // credential scope below, and the two have to agree for a signature to be valid.
        EXPECT_EQ(request.Header("X-Amz-Date"), "20150830T123600Z");
        EXPECT_EQ(request.Header("X-Amz-Security-Token"), AwsFakeServices::Keys().sessionToken);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // starts-with test. The signature at the end of the header is left to the fake's own
        // check.
        EXPECT_EQ(request.Header("Authorization")
                      .rfind("AWS4-HMAC-SHA256 Credential=AKIDQUILBOFAKE/20150830/eu-central-1/" + service
                              + "/aws4_request, SignedHeaders=",
                          0),
            0u)
            << request.Header("Authorization");
        // The streamed part runs only when the expectation fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(aws.SignatureRefusals().empty()) << aws.SignatureRefusals().front();
    }

    // Declared before the fake, so the capture is built first and destroyed last and spans the
    // fake's whole life.
    Tests::LogCapture log;
    AwsFakeServices aws;
};

}

TEST_F(AwsClients, TranslateTextSendsTheJson11RequestAndReadsTheAnswer)
{
    TranslateClient client(aws.ClientConfig());
    // The quotes inside the text make the request depend on correct JSON escaping, and they must
    // come back unescaped in the result.
    auto result = client.TranslateText("Bonjour \"tout\" le monde", "fr", "en");
    ASSERT_TRUE(result) << result.Error().Describe();
    EXPECT_EQ(result.Value().translatedText, "[en] Bonjour \"tout\" le monde");
    EXPECT_EQ(result.Value().sourceLanguageCode, "fr");
    EXPECT_EQ(result.Value().targetLanguageCode, "en");

    auto requests = aws.Requests(AwsFakeService::Translate);
    ASSERT_EQ(requests.size(), 1u);
    const auto& request = requests[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/");
    EXPECT_EQ(request.Header("Content-Type"), "application/x-amz-json-1.1");
    EXPECT_EQ(request.Header("X-Amz-Target"), "AWSShineFrontendService_20170701.TranslateText");
    // Compared as exact text, so the order of the keys and the escaping count, not only the parsed
    // content.
    EXPECT_EQ(request.body, R"({"Text":"Bonjour \"tout\" le monde","SourceLanguageCode":"fr","TargetLanguageCode":"en"})");
    ExpectSignedFor(request, "translate");
}

TEST_F(AwsClients, TranslateReportsTheDetectedSourceLanguage)
{
    // The request says "auto", so a "de" in the result can only have come from the service's
    // answer and not from an echo of the argument.
    aws.SetDetectedSource("de");
    aws.SetTranslation([](const std::string&, const std::string&, const std::string&) { return "Hello"; });
    auto result = TranslateClient(aws.ClientConfig()).TranslateText("Hallo", "auto", "en");
    ASSERT_TRUE(result);
    EXPECT_EQ(result.Value().translatedText, "Hello");
    EXPECT_EQ(result.Value().sourceLanguageCode, "de");
}

TEST_F(AwsClients, InvalidUtf8InTheTextStillMakesAValidRequest)
{
    // The last byte opens a two-byte UTF-8 sequence that is never completed. The expected body has
    // it replaced by the three bytes EF BF BD, the replacement character U+FFFD, which keeps the
    // body valid UTF-8 instead of failing the call.
    auto result = TranslateClient(aws.ClientConfig()).TranslateText("caf\xC3", "fr", "en");
    ASSERT_TRUE(result) << result.Error().Describe();
    EXPECT_EQ(aws.Requests(AwsFakeService::Translate)[0].body,
        "{\"Text\":\"caf\xEF\xBF\xBD\",\"SourceLanguageCode\":\"fr\",\"TargetLanguageCode\":\"en\"}");
}

TEST_F(AwsClients, DetectDominantLanguageKeepsTheServiceOrder)
{
    aws.SetDominantLanguages({ { "fr", 0.81 }, { "en", 0.12 } });
    auto result = ComprehendClient(aws.ClientConfig()).DetectDominantLanguage("Le chat dort.");
    ASSERT_TRUE(result) << result.Error().Describe();
    ASSERT_EQ(result.Value().size(), 2u);
    EXPECT_EQ(result.Value()[0].languageCode, "fr");
    // Compared as a double: a score narrowed to float on the way would be off by far more than
    // this check tolerates.
    EXPECT_DOUBLE_EQ(result.Value()[0].score, 0.81);
    EXPECT_EQ(result.Value()[1].languageCode, "en");

    auto requests = aws.Requests(AwsFakeService::Comprehend);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Header("X-Amz-Target"), "Comprehend_20171127.DetectDominantLanguage");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/x-amz-json-1.1");
    EXPECT_EQ(requests[0].body, R"({"Text":"Le chat dort."})");
    ExpectSignedFor(requests[0], "comprehend");
}

TEST_F(AwsClients, AnEmptyLanguagesListIsAnAnswerAMissingOneIsNot)
{
    // An empty list is a successful answer naming no language. The second half sends an object
    // without the list, which can't be read as an answer and must become an error, so callers can
    // tell the two apart.
    aws.SetDominantLanguages({});
    auto empty = ComprehendClient(aws.ClientConfig()).DetectDominantLanguage("...");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty.Value().empty());

    aws.AnswerRaw(AwsFakeService::Comprehend, 200, "{}", "application/x-amz-json-1.1");
    auto missing = ComprehendClient(aws.ClientConfig()).DetectDominantLanguage("...");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.Error().kind, AwsErrorKind::BadAnswer);
}

TEST_F(AwsClients, DetectDocumentTextSendsTheBytesAndReadsTheBlocks)
{
    // The explicit length is needed because the data contains zero bytes; built from the literal
    // alone, the string would end at the first of them, after four bytes.
    const std::string image("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x02\xFF\xD9", 15);
    auto result = TextractClient(aws.ClientConfig()).DetectDocumentText(image);
    ASSERT_TRUE(result) << result.Error().Describe();
    EXPECT_EQ(aws.LastDocument(), image);

    auto requests = aws.Requests(AwsFakeService::Textract);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Header("X-Amz-Target"), "Textract.DetectDocumentText");
    // The bytes travel as Base64: 15 bytes make five groups of three, hence 20 characters and no
    // padding.
    EXPECT_EQ(requests[0].body, R"({"Document":{"Bytes":"/9j/4AAQSkZJRgABAv/Z"}})");
    ExpectSignedFor(requests[0], "textract");

    const auto& document = result.Value();
    EXPECT_EQ(document.pages, 1);
    EXPECT_EQ(document.modelVersion, "1.0");
    ASSERT_EQ(document.blocks.size(), 4u);
    EXPECT_EQ(document.blocks[0].blockType, "PAGE");
    // hasText tells a block without any text, such as the page, from one that carries it, so
    // callers need not judge by an empty string.
    EXPECT_FALSE(document.blocks[0].hasText);
    const auto& line = document.blocks[1];
    EXPECT_EQ(line.blockType, "LINE");
    EXPECT_EQ(line.id, "line-1");
    EXPECT_TRUE(line.hasText);
    EXPECT_EQ(line.text, "Hello world");
    EXPECT_FLOAT_EQ(line.confidence, 99.5f);
    EXPECT_FLOAT_EQ(line.boundingBox.left, 0.1f);
    EXPECT_FLOAT_EQ(line.boundingBox.top, 0.2f);
    EXPECT_FLOAT_EQ(line.boundingBox.width, 0.5f);
    EXPECT_FLOAT_EQ(line.boundingBox.height, 0.05f);
    ASSERT_EQ(line.polygon.size(), 4u);
    // Point 2 is the corner opposite the box's left edge: left 0.1 plus width 0.5 gives 0.6.
    EXPECT_FLOAT_EQ(line.polygon[2].x, 0.6f);
    ASSERT_EQ(line.relationships.size(), 1u);
    EXPECT_EQ(line.relationships[0].type, "CHILD");
    // Relationships refer to other blocks by id, and the order of the ids is kept, so the words of
    // a line can be looked up in sequence.
    EXPECT_EQ(line.relationships[0].ids, (std::vector<std::string> { "word-1", "word-2" }));
    EXPECT_EQ(document.blocks[3].text, "world");
    EXPECT_EQ(document.blocks[3].textType, "PRINTED");
    // The answer's JSON text is kept beside the parsed blocks and must still parse on its own.
    EXPECT_EQ(Json::parse(document.answer)["Blocks"].size(), 4u);
}

TEST_F(AwsClients, DescribeAllVoicesFollowsTheContinuationToken)
{
    std::vector<Tests::AwsFakeVoice> voices;
    for (const char* id : { "Amy", "Brian", "Emma", "Lea", "Hans" })
        voices.push_back({ id });
    // Two voices differ from the rest, so the checks on entries 3 and 4 show that these fields are
    // read for each voice separately.
    voices[3].languageCode = "fr-FR";
    voices[4].supportedEngines = { "standard" };
    // With two voices to a page, five voices take three requests, giving pages of 2, 2 and 1.
    aws.SetVoices(voices, 2);

    std::vector<size_t> gatheredSizes;
    // The callback receives everything gathered up to then, not just the newest page, so the sizes
    // seen are 2, 4 and 5.
    auto result = PollyClient(aws.ClientConfig()).DescribeAllVoices([&](const std::vector<PollyVoice>& soFar) {
        gatheredSizes.push_back(soFar.size());
    });
    ASSERT_TRUE(result) << result.Error().Describe();
    EXPECT_EQ(gatheredSizes, (std::vector<size_t> { 2, 4, 5 }));
    ASSERT_EQ(result.Value().size(), 5u);
    EXPECT_EQ(result.Value()[0].id, "Amy");
    EXPECT_EQ(result.Value()[0].name, "Amy");
    EXPECT_EQ(result.Value()[0].gender, "Female");
    EXPECT_EQ(result.Value()[3].languageCode, "fr-FR");
    EXPECT_EQ(result.Value()[4].supportedEngines, (std::vector<std::string> { "standard" }));

    auto requests = aws.Requests(AwsFakeService::Polly);
    ASSERT_EQ(requests.size(), 3u);
    for (auto& request : requests) {
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.path, "/v1/voices");
        EXPECT_TRUE(request.body.empty());
        ExpectSignedFor(request, "polly");
    }
    EXPECT_EQ(requests[0].query, "");
    // The tokens contain /, + and =, characters with a meaning of their own in a query string.
    // They have to be encoded for sending and arrive unchanged, or the next page could not be
    // found.
    EXPECT_EQ(requests[1].query, "NextToken=page-1/+==");
    EXPECT_EQ(requests[2].query, "NextToken=page-2/+==");
}

TEST_F(AwsClients, AFailingVoicePageKeepsWhatArrivedBefore)
{
    aws.SetVoices({ { "Amy" }, { "Brian" }, { "Emma" }, { "Lea" }, { "Hans" } }, 2);
    // The last argument lets two requests through before the failure starts. Pages one and two
    // bring 2 + 2 voices, and the third request gets the error.
    aws.Fail(AwsFakeService::Polly, { 500, "ServiceFailureException", "try later" }, 2);

    // The failed result carries an error instead of voices, so a caller who wants the partial list
    // has to save it from the callback, as done here.
    std::vector<PollyVoice> kept;
    auto result = PollyClient(aws.ClientConfig()).DescribeAllVoices([&](const std::vector<PollyVoice>& soFar) {
        kept = soFar;
    });
    ASSERT_FALSE(result);
    EXPECT_EQ(result.Error().type, "ServiceFailureException");
    ASSERT_EQ(kept.size(), 4u);
    EXPECT_EQ(kept[3].id, "Lea");
    EXPECT_EQ(aws.Requests(AwsFakeService::Polly).size(), 3u);
}

TEST_F(AwsClients, AVoicePageTokenSeenTwiceEndsTheWalk)
{
    // A service that keeps answering the same token must not hold a worker for ever.
    aws.AnswerRaw(AwsFakeService::Polly, 200, R"({"Voices":[{"Id":"Amy"}],"NextToken":"again"})", "application/json");
    // The first answer gives one voice and the token "again"; the second request sends that token
    // and receives it once more, which ends the walk. This counts as success, and voices are not
    // deduplicated: the same one is listed twice after two requests.
    auto result = PollyClient(aws.ClientConfig()).DescribeAllVoices();
    ASSERT_TRUE(result);
    EXPECT_EQ(result.Value().size(), 2u);
    EXPECT_EQ(aws.Requests(AwsFakeService::Polly).size(), 2u);
}

TEST_F(AwsClients, SynthesizeSpeechAsMp3)
{
    // The length is given because of the zero byte inside; the audio has to survive such bytes
    // whole.
    aws.SetSpeechAudio(std::string("ID3\x03\x00\xFF\xFB", 7));
    PollySynthesisRequest request;
    request.text = "<speak><prosody rate='slow'>Bonjour &amp; salut</prosody></speak>";
    request.voiceId = "Lea";
    auto result = PollyClient(aws.ClientConfig()).SynthesizeSpeech(request);
    ASSERT_TRUE(result) << result.Error().Describe();
    EXPECT_EQ(result.Value().audio, std::string("ID3\x03\x00\xFF\xFB", 7));
    EXPECT_EQ(result.Value().contentType, "audio/mpeg");
    // The count covers the whole SSML string, tags and entities included, not just the words that
    // are spoken.
    EXPECT_EQ(result.Value().requestCharacters, long(request.text.size()));

    auto requests = aws.Requests(AwsFakeService::Polly);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/v1/speech");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
    // The output format and text type were not set above, so this also fixes the defaults, mp3 and
    // ssml. With no speech mark types requested, their key is left out rather than sent as an
    // empty list.
    EXPECT_EQ(requests[0].body,
        R"({"OutputFormat":"mp3","Text":"<speak><prosody rate='slow'>Bonjour &amp; salut</prosody></speak>",)"
        R"("TextType":"ssml","VoiceId":"Lea"})");
    ExpectSignedFor(requests[0], "polly");
}

TEST_F(AwsClients, SynthesizeSpeechMarksAsJsonLines)
{
    PollySynthesisRequest request;
    request.text = "<speak>Hello big world</speak>";
    request.voiceId = "Amy";
    request.outputFormat = PollyOutputFormat::Json;
    request.speechMarkTypes = { "word", "viseme" };
    auto result = PollyClient(aws.ClientConfig()).SynthesizeSpeech(request);
    ASSERT_TRUE(result) << result.Error().Describe();
    EXPECT_EQ(result.Value().contentType, "application/x-json-stream");
    EXPECT_EQ(aws.Requests(AwsFakeService::Polly)[0].body,
        R"({"OutputFormat":"json","SpeechMarkTypes":["word","viseme"],"Text":"<speak>Hello big world</speak>",)"
        R"("TextType":"ssml","VoiceId":"Amy"})");

    // The marks arrive as one JSON object per line, so the audio field as a whole is not a JSON
    // document and must be split before parsing.
    std::vector<Json> marks;
    std::istringstream lines(result.Value().audio);
    for (std::string line; std::getline(lines, line);)
        marks.push_back(Json::parse(line));
    // Three words with two mark types each give six marks, grouped by word. Index 4 is therefore
    // the word mark of the third word, "world".
    ASSERT_EQ(marks.size(), 6u);
    EXPECT_EQ(marks[0]["type"], "word");
    EXPECT_EQ(marks[0]["value"], "Hello");
    EXPECT_EQ(marks[1]["type"], "viseme");
    EXPECT_EQ(marks[4]["value"], "world");
    EXPECT_EQ(marks[4]["time"], 500);
}

TEST_F(AwsClients, ServiceErrorsCarryTheirTypeAndMessage)
{
    struct Case {
        AwsFakeService service;
        AwsFakeError error;
    };
    std::vector<Case> cases {
        { AwsFakeService::Translate, { 400, "UnsupportedLanguagePairException", "Unsupported language pair: xx to yy" } },
        { AwsFakeService::Comprehend, { 400, "TextSizeLimitExceededException", "Input text size exceeds limit" } },
        { AwsFakeService::Textract, { 400, "UnsupportedDocumentException", "Request has unsupported document format" } },
        { AwsFakeService::Polly, { 400, "TextLengthExceededException", "Maximum text length has been exceeded" } },
    };
    TranslateClient translate(aws.ClientConfig());
    ComprehendClient comprehend(aws.ClientConfig());
    TextractClient textract(aws.ClientConfig());
    PollyClient polly(aws.ClientConfig());
    for (auto& testCase : cases) {
        SCOPED_TRACE(testCase.error.type);
        // Removes the failure set for the previous service, so each round has only its own in
        // force.
        aws.ClearFailures();
        aws.Fail(testCase.service, testCase.error);
        // Optional because no error exists until the switch has run; each service in the table has
        // its own case, so it is filled before the checks read through it.
        std::optional<AwsError> error;
        switch (testCase.service) {
        case AwsFakeService::Translate:
            error = translate.TranslateText("a", "xx", "yy").Error();
            break;
        case AwsFakeService::Comprehend:
            error = comprehend.DetectDominantLanguage("a").Error();
            break;
        case AwsFakeService::Textract:
            error = textract.DetectDocumentText("a").Error();
            break;
        case AwsFakeService::Polly:
            error = polly.SynthesizeSpeech({ "<speak>a</speak>", PollyTextType::Ssml, "Amy" }).Error();
            break;
        }
        EXPECT_EQ(error->kind, AwsErrorKind::Service);
        EXPECT_EQ(error->type, testCase.error.type);
        EXPECT_EQ(error->message, testCase.error.message);
        EXPECT_EQ(error->httpStatus, 400);
        EXPECT_TRUE(log.Contains(testCase.error.type + ": " + testCase.error.message));
    }
    // The log line also names the service and the operation, which the error's type and message
    // alone don't tell.
    EXPECT_TRUE(log.Contains("Amazon Translate TranslateText failed: UnsupportedLanguagePairException"));
}

TEST_F(AwsClients, ErrorNamesLoseTheirNamespace)
{
    // Everything up to the # is dropped from the type, so code can compare short names. The
    // message is found here under a capitalised key, while the injected answers further down use
    // lower case; both spellings must work.
    aws.AnswerRaw(AwsFakeService::Translate, 400,
        R"({"__type":"com.amazon.coral.validate#ValidationException","Message":"Text too long"})",
        "application/x-amz-json-1.1");
    auto namespaced = TranslateClient(aws.ClientConfig()).TranslateText("a", "fr", "en");
    ASSERT_FALSE(namespaced);
    EXPECT_EQ(namespaced.Error().type, "ValidationException");
    EXPECT_EQ(namespaced.Error().message, "Text too long");

    // The body is no JSON and names no error, so the type falls back to the status, "HTTP 503".
    // The kind stays Service, since an answer did arrive.
    aws.AnswerRaw(AwsFakeService::Comprehend, 503, "<html>busy</html>", "text/html");
    auto unreadable = ComprehendClient(aws.ClientConfig()).DetectDominantLanguage("a");
    ASSERT_FALSE(unreadable);
    EXPECT_EQ(unreadable.Error().kind, AwsErrorKind::Service);
    EXPECT_EQ(unreadable.Error().type, "HTTP 503");
}

TEST_F(AwsClients, UnreadableSuccessAnswersAreFailures)
{
    // All three have status 200, so the status alone can't decide success: one lacks the
    // translated text, one is not JSON, and one is a web page. Speech is the delicate case,
    // because audio is not parsed and the page could otherwise be handed on as sound.
    aws.AnswerRaw(AwsFakeService::Translate, 200, R"({"SourceLanguageCode":"fr"})", "application/x-amz-json-1.1");
    aws.AnswerRaw(AwsFakeService::Textract, 200, "not json", "application/x-amz-json-1.1");
    aws.AnswerRaw(AwsFakeService::Polly, 200, "<html>sign in to the wifi</html>", "text/html");
    EXPECT_EQ(TranslateClient(aws.ClientConfig()).TranslateText("a", "fr", "en").Error().kind, AwsErrorKind::BadAnswer);
    EXPECT_EQ(TextractClient(aws.ClientConfig()).DetectDocumentText("a").Error().kind, AwsErrorKind::BadAnswer);
    EXPECT_EQ(PollyClient(aws.ClientConfig()).SynthesizeSpeech({ "<speak>a</speak>", PollyTextType::Ssml, "Amy" })
                  .Error()
                  .kind,
        AwsErrorKind::BadAnswer);
    EXPECT_EQ(PollyClient(aws.ClientConfig()).DescribeVoices().Error().kind, AwsErrorKind::BadAnswer);
}

TEST_F(AwsClients, AWrongSecretIsRefusedByTheFake)
{
    auto config = aws.ClientConfig();
    // Only the secret differs from what the fake expects; the key id and session token are right,
    // so the refusal can come only from the signature.
    config.credentials = [] {
        auto keys = AwsFakeServices::Keys();
        return std::optional<AwsCredentials>({ keys.accessKeyId, "not-the-secret", keys.sessionToken });
    };
    auto result = TranslateClient(config).TranslateText("a", "fr", "en");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.Error().type, "InvalidSignatureException");
    EXPECT_EQ(result.Error().httpStatus, 403);
    EXPECT_EQ(aws.SignatureRefusals().size(), 1u);
}

TEST_F(AwsClients, LongLivedKeysSendNoSessionToken)
{
    auto config = aws.ClientConfig();
    config.credentials = [] {
        auto keys = AwsFakeServices::Keys();
        // An empty session token stands for keys that have none.
        return std::optional<AwsCredentials>({ keys.accessKeyId, keys.secretAccessKey, "" });
    };
    // The fake expects the token, so the request is refused; what matters is what went out.
    TranslateClient(config).TranslateText("a", "fr", "en");
    auto requests = aws.Requests(AwsFakeService::Translate);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].Header("X-Amz-Security-Token").empty());
    // The header must also be missing from the signed list: a signature that names a header which
    // is not sent can't be verified.
    EXPECT_EQ(requests[0].Header("Authorization").find("x-amz-security-token"), std::string::npos);
}

TEST_F(AwsClients, AServiceThatNeverAnswersEndsAsATimeOut)
{
    auto config = aws.ClientConfig();
    // Short, because the test waits out this limit once for each of the four services.
    config.totalTimeout = std::chrono::milliseconds(300);
    std::vector<std::pair<AwsFakeService, std::function<std::optional<AwsError>()>>> calls {
        { AwsFakeService::Translate, [&] { return TranslateClient(config).TranslateText("a", "fr", "en").Error(); } },
        { AwsFakeService::Comprehend, [&] { return ComprehendClient(config).DetectDominantLanguage("a").Error(); } },
        { AwsFakeService::Textract, [&] { return TextractClient(config).DetectDocumentText("a").Error(); } },
        { AwsFakeService::Polly, [&] { return PollyClient(config).DescribeAllVoices().Error(); } },
    };
    for (auto& [service, call] : calls) {
        aws.NeverAnswer(service);
        auto error = call();
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind, AwsErrorKind::Timeout) << error->Describe();
    }
    // One request per service: a time-out is not retried, and the voice walk gives up on its first
    // page.
    EXPECT_EQ(aws.Requests().size(), 4u);
    EXPECT_TRUE(log.Contains("failed: Timeout: no answer within 300 ms"));
}

TEST_F(AwsClients, WithoutCredentialsNothingIsSent)
{
    auto config = aws.ClientConfig();
    // The credentials function is set but returns nothing, which has to end the call before a
    // request is made, since there is nothing to sign with.
    config.credentials = [] { return std::optional<AwsCredentials>(); };
    auto translated = TranslateClient(config).TranslateText("a", "fr", "en");
    auto voices = PollyClient(config).DescribeAllVoices();
    ASSERT_FALSE(translated);
    ASSERT_FALSE(voices);
    EXPECT_EQ(translated.Error().kind, AwsErrorKind::NoCredentials);
    EXPECT_EQ(voices.Error().kind, AwsErrorKind::NoCredentials);
    EXPECT_EQ(aws.Requests().size(), 0u);
    EXPECT_TRUE(log.Contains("Amazon Translate TranslateText failed: NoCredentials: no Amazon credentials; set "
                             "AWS_ACCESS_KEY_ID and AWS_SECRET_ACCESS_KEY"));
    EXPECT_TRUE(log.Contains("Amazon Polly DescribeVoices failed: NoCredentials"));
}

TEST_F(AwsClients, BadRegionOrEndpointIsRefusedBeforeSending)
{
    // Each row is wrong in one part only: a region with path characters, an empty region, another
    // scheme, text that is no URL, and a URL with a user and password. An empty region is refused
    // here, although AwsClientConfigFrom replaces it with the default, so a configuration built by
    // hand must name one.
    for (auto [region, endpoint] : std::vector<std::pair<std::string, std::string>> {
             { "eu-central-1/../x", aws.EndpointUrl() },
             { "", aws.EndpointUrl() },
             { "eu-central-1", "ftp://127.0.0.1:1" },
             { "eu-central-1", "not a url" },
             { "eu-central-1", "http://user:pw@127.0.0.1:1" },
         }) {
        SCOPED_TRACE(region + " " + endpoint);
        auto config = aws.ClientConfig();
        config.region = region;
        config.endpointUrl = endpoint;
        auto result = ComprehendClient(config).DetectDominantLanguage("a");
        ASSERT_FALSE(result);
        EXPECT_EQ(result.Error().kind, AwsErrorKind::Configuration);
    }
    EXPECT_EQ(aws.Requests().size(), 0u);
}

TEST_F(AwsClients, AnUnreachableEndpointIsAConnectionFailure)
{
    int closedPort;
    {
        // Starting a server yields a port that was free, and leaving the scope destroys the
        // server, so the port has no listener when the client connects.
        Tests::LoopbackServer gone;
        gone.Start();
        closedPort = gone.Port();
    }
    auto config = aws.ClientConfig();
    config.endpointUrl = "http://127.0.0.1:" + std::to_string(closedPort);
    auto result = TranslateClient(config).TranslateText("a", "fr", "en");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.Error().kind, AwsErrorKind::Connection);
}

TEST_F(AwsClients, CallsFromSeveralThreadsAtOnce)
{
    // One client is shared by all the threads, so its calls must not depend on state that another
    // call changes.
    TranslateClient client(aws.ClientConfig());
    // Sized before the threads start and never resized, so each thread can write its own element
    // without a lock.
    std::vector<std::string> results(8);
    std::vector<std::thread> workers;
    for (size_t i = 0; i < results.size(); ++i) {
        // The index is captured by value because the loop goes on changing it while the threads
        // run; the rest is captured by reference and outlives them through the joins below.
        workers.emplace_back([&, i] {
            auto result = client.TranslateText("text " + std::to_string(i), "fr", "en");
            results[i] = result ? result.Value().translatedText : result.Error().Describe();
        });
    }
    for (auto& worker : workers)
        worker.join();
    // The number in each text shows that no thread received another's answer.
    for (size_t i = 0; i < results.size(); ++i)
        EXPECT_EQ(results[i], "[en] text " + std::to_string(i));
}

TEST_F(AwsClients, AnEndpointWithABasePathSignsTheWholePath)
{
    auto config = aws.ClientConfig();
    // The base path ends in a slash and the operation's path begins with one; the request must
    // have just one between them, as in /gateway/v1/voices.
    config.endpointUrl = aws.EndpointUrl() + "/gateway/";
    auto result = PollyClient(config).DescribeVoices("a b");
    ASSERT_FALSE(result); // the fake serves no /gateway: its 404 is a failure, not a voice list
    EXPECT_EQ(result.Error().type, "HTTP 404");
    auto requests = aws.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/gateway/v1/voices");
    EXPECT_EQ(requests[0].query, "NextToken=a b");
    // Verifies the recorded request directly, so the signature is shown to cover the base path as
    // well as the token with its space.
    auto verdict = Tests::AwsSignatureCheck::Verify(requests[0], AwsFakeServices::Keys(), "eu-central-1", "polly");
    EXPECT_TRUE(verdict.valid) << verdict.reason;
}

TEST_F(AwsClients, ARedirectIsNotFollowed)
{
    auto config = aws.ClientConfig();
    config.endpointUrl = aws.EndpointUrl() + "/moved";
    // The redirect points at the fake's root, where a translation would be answered. Following it
    // would turn the failure into a success or at least leave a second request, and the checks
    // below rule out both.
    aws.Server().On("POST", "/moved/", [&](const RecordedRequest&) {
        return Tests::ScriptedResponse { .status = 307, .body = "", .headers = { { "Location", aws.EndpointUrl() + "/" } } };
    });
    auto result = TranslateClient(config).TranslateText("a", "fr", "en");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.Error().kind, AwsErrorKind::Service);
    EXPECT_EQ(result.Error().type, "HTTP 307");
    EXPECT_EQ(result.Error().httpStatus, 307);
    ASSERT_EQ(aws.Requests().size(), 1u);
    EXPECT_EQ(aws.Requests()[0].path, "/moved/");
}

TEST_F(AwsClients, AnInjectedSendCarriesTheSignedRequestAndItsEndsMapToErrorKinds)
{
    Platform::FakeHttp http;
    auto config = aws.ClientConfig();
    // Takes the place of the network transport. The fake is captured by reference, so it has to
    // outlive each call made with this configuration.
    config.send = [&http](const Platform::HttpRequest& request) { return http.SendBlocking(request); };

    auto answer = [](int status, std::string body, std::vector<std::pair<std::string, std::string>> headers = {}) {
        Platform::HttpResponse response = Platform::FakeHttp::Answer(status, std::move(body));
        response.headers = std::move(headers);
        return response;
    };
    Platform::HttpResponse timedOut = answer(0, "");
    timedOut.timedOut = true;
    Platform::HttpResponse tooLarge = answer(200, "");
    // Status 200 together with a connection error and the size flag: the flag has to win, so that
    // the result is BadAnswer and not Connection.
    tooLarge.outcome = Platform::HttpOutcome::ConnectionError;
    tooLarge.bodyTooLarge = true;
    Platform::HttpResponse refused = answer(0, "");
    refused.error = "Failed to connect to 127.0.0.1 port 1";
    struct Case {
        const char* what;
        Platform::HttpResponse response;
        AwsErrorKind kind;
        std::string type;
        std::string message;
    };
    // The time-out message takes its numbers from the configured limits, the same 5000 and 2000 ms
    // checked on the sent request below. The service error has its type in a header, where
    // everything from the first colon on is dropped.
    const Case cases[] = {
        { "time-out", timedOut, AwsErrorKind::Timeout, "Timeout", "no answer within 5000 ms (connect limit 2000 ms)" },
        { "too large", tooLarge, AwsErrorKind::BadAnswer, "BadAnswer", "the answer is larger than 64 MiB" },
        { "no connection", refused, AwsErrorKind::Connection, "Connection", refused.error },
        { "service error", answer(400, R"({"message":"Text too long"})", { { "X-Amzn-ErrorType", "ValidationException:http://x/" } }),
            AwsErrorKind::Service, "ValidationException", "Text too long" },
        { "redirect", answer(302, "", { { "Location", "https://elsewhere.example/" } }), AwsErrorKind::Service, "HTTP 302", "" },
        { "unreadable success", answer(200, "<html>portal</html>"), AwsErrorKind::BadAnswer, "BadAnswer", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the previous handler, so each round answers with its own row.
        http.SetHandler([&](const Platform::HttpRequest&) { return c.response; });
        auto result = TranslateClient(config).TranslateText("a", "fr", "en");
        ASSERT_FALSE(result);
        EXPECT_EQ(result.Error().kind, c.kind);
        EXPECT_EQ(result.Error().type, c.type);
        // An empty expected message means that the text is not checked, not that it must be empty.
        if (!c.message.empty())
            EXPECT_EQ(result.Error().message, c.message);
    }

    http.SetHandler([&](const Platform::HttpRequest&) {
        return answer(200, R"({"TranslatedText":"b","SourceLanguageCode":"fr","TargetLanguageCode":"en"})",
            { { "Content-Type", "application/x-amz-json-1.1" } });
    });
    auto result = TranslateClient(config).TranslateText("a", "fr", "en");
    ASSERT_TRUE(result) << result.Error().Describe();
    EXPECT_EQ(result.Value().translatedText, "b");

    EXPECT_EQ(aws.Requests().size(), 0u); // nothing reached the loopback fake
    auto requests = http.Requests();
    // One request for each failing row and one for the success: none of these failures is retried.
    ASSERT_EQ(requests.size(), std::size(cases) + 1);
    const auto& sent = requests.back();
    EXPECT_EQ(sent.method, Platform::HttpMethod::Post);
    EXPECT_EQ(sent.url, aws.EndpointUrl() + "/");
    EXPECT_EQ(sent.connectTimeout, std::chrono::milliseconds(2000));
    EXPECT_EQ(sent.totalTimeout, std::chrono::milliseconds(5000));
    EXPECT_EQ(sent.redirects, Platform::RedirectPolicy::Refuse);
    // 64 shifted left by 20 is 67108864 bytes, the 64 MiB named in the message for an answer that
    // is too large.
    EXPECT_EQ(sent.maxBodyBytes, size_t(64) << 20);
    EXPECT_EQ(sent.body, R"({"Text":"a","SourceLanguageCode":"fr","TargetLanguageCode":"en"})");
    // Copied into a map to look headers up by name, whatever their order. A missing header reads
    // as an empty string and so fails its comparison.
    std::map<std::string, std::string> headers(sent.headers.begin(), sent.headers.end());
    EXPECT_EQ(headers["Content-Type"], "application/x-amz-json-1.1");
    EXPECT_EQ(headers["X-Amz-Target"], "AWSShineFrontendService_20170701.TranslateText");
    EXPECT_EQ(headers["Host"], "127.0.0.1:" + std::to_string(aws.Server().Port()));
    EXPECT_EQ(headers["Authorization"].rfind("AWS4-HMAC-SHA256 Credential=AKIDQUILBOFAKE/", 0), 0u);
}
