// The one caller of Translate and Comprehend, against the loopback fakes: the codes it sends and reads back, a
// long text in ordered pieces, and every failure shape ending as an error, never as an empty success.

#include "Platform/Configuration/Configuration.h"
#include "Platform/Services/PlatformServices.h"
#include "Scripts/Tools/CloudService/Sender/AwsSender.h"
#include "Support/AwsFakeServices.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

using Corvane::Scripts::Tools::CloudService::Sender::AwsSender;
using Tests::AwsFakeError;
using Tests::AwsFakeService;
using Json = nlohmann::ordered_json;

namespace {

// Senders made in these tests take their client settings from clientConfigSource, a static hook
// that leads to the loopback fakes. The fakes keep the requests they receive, so a test can
// compare what was sent with what the sender gave back.
class AwsSenderTest : public testing::Test {
protected:
    void SetUp() override
    {
        aws.Start();
        // The lambda holds a pointer to this fixture, so TearDown must clear the static hook; a
        // sender made later would otherwise call into a destroyed object.
        AwsSender::clientConfigSource = [this] { return Config(); };
    }
    void TearDown() override
    {
        AwsSender::clientConfigSource = nullptr;
        // One test installs its own configuration, which must not reach the next one.
        Platform::PlatformServices::Reset();
    }

    Platform::Aws::AwsClientConfig Config() const
    {
        auto config = aws.ClientConfig();
        // Short, so that the cases with a silent service end quickly. The timeout case expects
        // this number in its failure text, so the two change together.
        config.totalTimeout = std::chrono::milliseconds(400);
        return config;
    }

    // The bodies sent to that service, after the first `skipped`.
    std::vector<Json> Sent(AwsFakeService service, size_t skipped = 0) const
    {
        std::vector<Json> bodies;
        // Requests of earlier cases are still in this list, so a caller passes the count it noted
        // beforehand and gets only its own bodies.
        auto requests = aws.Requests(service);
        for (size_t i = skipped; i < requests.size(); ++i)
            bodies.push_back(Json::parse(requests[i].body));
        return bodies;
    }

    // The failure text of a call that must fail.
    template<typename Call>
    static std::string FailureOf(Call call)
    {
        // Only runtime_error and what derives from it becomes text; another exception escapes and
        // fails the test. A call that wrongly succeeds gives "no failure", which matches none of
        // the expected parts.
        try {
            call();
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "no failure";
    }

    Tests::LogCapture log;
    Tests::AwsFakeServices aws;
};

// Numbered sentences, so that a piece out of place shows.
std::string LongFrenchText(size_t bytes)
{
    // Whole sentences are added until the size is reached, so the text may run over by part of a
    // sentence and ends with a blank. The size is in bytes, and the accented letter counts as two
    // in UTF-8.
    std::string text;
    for (int i = 1; text.size() < bytes; ++i)
        text += "La phrase numéro " + std::to_string(i) + " du texte reconnu. ";
    return text;
}

std::string WithoutMarks(std::string text)
{
    for (const char* mark : { "«", "»" }) {
        // Each mark takes two bytes in UTF-8, so its own length is erased; a single byte would
        // leave half a character behind.
        for (size_t at; (at = text.find(mark)) != std::string::npos;)
            text.erase(at, std::string_view(mark).size());
    }
    return text;
}

}

TEST_F(AwsSenderTest, SendsTheAppsCodesAsTheServiceNamesThemAndReadsTheReportedSourceBack)
{
    struct Case {
        const char* source;
        const char* target;
        const char* detected; // what the fake reports for "auto"
        const char* sentSource;
        const char* sentTarget;
        const char* lastLanguageDetected;
    };
    // Hebrew is "iw" in the app and "he" at the service: it is changed on the way out, in upper
    // case too, and changed back when the service reports it. With a named source, that source is
    // also the language detected; with "auto" it is the one the service reports.
    const Case cases[] = {
        { "fr", "en", "", "fr", "en", "fr" },
        { "iw", "en", "", "he", "en", "iw" },
        { "en", "IW", "", "en", "he", "en" },
        { "auto", "fr", "he", "auto", "fr", "iw" },
        { "auto", "fr", "de", "auto", "fr", "de" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " > " + c.target);
        const size_t before = aws.Requests(AwsFakeService::Translate).size();
        aws.SetDetectedSource(c.detected);
        AwsSender sender;
        EXPECT_EQ(sender.SendToTranslate(c.source, c.target, "Le chat dort."), std::string("[") + c.sentTarget + "] Le chat dort.");
        auto sent = Sent(AwsFakeService::Translate, before);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]["SourceLanguageCode"], c.sentSource);
        EXPECT_EQ(sent[0]["TargetLanguageCode"], c.sentTarget);
        EXPECT_EQ(sender.lastLanguageDetected, c.lastLanguageDetected);
    }
    EXPECT_TRUE(aws.SignatureRefusals().empty());
}

TEST_F(AwsSenderTest, ALongTextIsTranslatedInPiecesWithinTheLimitAndJoinedInOrder)
{
    // The marks show in the joined text where each piece began and ended.
    aws.SetTranslation([](const std::string& text, const std::string&, const std::string&) { return "«" + text + "»"; });
    // The leading line break must come back in the result but outside the marks, since blanks
    // around the pieces are not sent for translation.
    const std::string text = "\n" + LongFrenchText(25'000);
    AwsSender sender;
    const std::string translated = sender.SendToTranslate("fr", "en", text);

    auto sent = Sent(AwsFakeService::Translate);
    ASSERT_EQ(sent.size(), 3u);
    for (const Json& body : sent) {
        const std::string piece = body["Text"];
        EXPECT_LE(piece.size(), AwsSender::kTranslateTextBytes);
        // Cuts fall between sentences, so a piece neither starts nor ends in the middle of one,
        // nor with a blank.
        EXPECT_TRUE(piece.starts_with("La phrase")) << piece.substr(0, 40);
        EXPECT_TRUE(piece.ends_with("reconnu.")) << piece.substr(piece.size() - 40);
    }
    // Each piece came back once, in its place, with the blanks between pieces as they were.
    EXPECT_EQ(WithoutMarks(translated), text);
    EXPECT_TRUE(translated.starts_with("\n«La phrase numéro 1 du"));
    // Two marks back to back would mean that the blank between two pieces was lost in the joining.
    EXPECT_EQ(translated.find("»«"), std::string::npos);
}

TEST_F(AwsSenderTest, EveryFailedTranslationThrowsAndNoneIsAnEmptySuccess)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::string text;
        std::string failure; // a part of the failure text
        // What the fake must have received: two requests when the second of three pieces fails,
        // because the third is then not sent, and none for a blank text, which is refused before
        // any call.
        size_t requests;
    };
    const std::string longText = LongFrenchText(25'000);
    const Case cases[] = {
        { "an unsupported pair", [&] { aws.Fail(AwsFakeService::Translate, { 400, "UnsupportedLanguagePairException", "fr to xx" }); },
            "Le chat", "UnsupportedLanguagePairException: fr to xx", 1 },
        { "an answer without its translation", [&] { aws.AnswerRaw(AwsFakeService::Translate, 200, "{}", "application/x-amz-json-1.1"); },
            "Le chat", "carries no TranslatedText", 1 },
        { "a silent service", [&] { aws.NeverAnswer(AwsFakeService::Translate); }, "Le chat", "Timeout: no answer within 400 ms", 1 },
        { "the second of three pieces", [&] { aws.Fail(AwsFakeService::Translate, { 503, "ServiceUnavailableException", "busy" }, 1); },
            longText, "(piece 2 of 3) failed: ServiceUnavailableException: busy", 2 },
        { "a blank text", [] {}, " \n\t ", "there is no text to translate", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the fault of the previous case before the next is arranged, so that each failure
        // text has a single cause.
        aws.ClearFailures();
        const size_t before = aws.Requests(AwsFakeService::Translate).size();
        c.arrange();
        AwsSender sender;
        // A marker that must survive: a failed call may not leave behind a language it did not
        // detect.
        sender.lastLanguageDetected = "before";
        const std::string failure = FailureOf([&] { sender.SendToTranslate("fr", "en", c.text); });
        EXPECT_NE(failure.find(c.failure), std::string::npos) << failure;
        // Failure texts can end up in logs, so the signing key must not appear in them.
        EXPECT_EQ(failure.find(Tests::AwsFakeServices::Keys().secretAccessKey), std::string::npos);
        EXPECT_EQ(sender.lastLanguageDetected, "before");
        EXPECT_EQ(aws.Requests(AwsFakeService::Translate).size() - before, c.requests);
    }

    aws.ClearFailures();
    AwsSender::clientConfigSource = [this] {
        auto config = Config();
        // The provider is there but yields nothing, so the call has to fail by name instead of
        // going out unsigned.
        config.credentials = [] { return std::optional<Platform::Aws::AwsCredentials>(); };
        return config;
    };
    // Made after the hook is replaced, because a sender has its settings from the moment it is
    // built. The underscore is needed since unsigned is a keyword.
    AwsSender unsigned_;
    EXPECT_NE(FailureOf([&] { unsigned_.SendToTranslate("fr", "en", "Le chat"); }).find("NoCredentials"), std::string::npos);
}

TEST_F(AwsSenderTest, ComprehendGivesTheFirstLanguageAndNoneForAnEmptyOrUnreadableAnswer)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, double>> languages;
        // When set, this body replaces the answer built from the languages, which lets a case send
        // JSON without a usable list.
        std::optional<std::string> rawAnswer;
        std::string expected;
    };
    const Case cases[] = {
        { "most likely first", { { "fr", 0.9 }, { "en", 0.1 } }, std::nullopt, "fr" },
        { "Hebrew in the app's code", { { "he", 0.99 } }, std::nullopt, "iw" },
        { "an empty list", {}, std::nullopt, "" },
        { "no list at all", {}, std::string("{}"), "" },
        { "a list of another type", {}, std::string(R"({"Languages":"fr"})"), "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        aws.ClearFailures();
        aws.SetDominantLanguages(c.languages);
        if (c.rawAnswer)
            aws.AnswerRaw(AwsFakeService::Comprehend, 200, *c.rawAnswer, "application/x-amz-json-1.1");
        EXPECT_EQ(AwsSender().SendToComprehend("Le chat dort."), c.expected);
    }

    // An answer without a language gives an empty string, but a call that fails throws, so a
    // caller can tell "no language found" from "no answer".
    aws.ClearFailures();
    aws.Fail(AwsFakeService::Comprehend, { 400, "TextSizeLimitExceededException", "too long" });
    EXPECT_NE(FailureOf([] { AwsSender().SendToComprehend("Le chat"); }).find("TextSizeLimitExceededException"), std::string::npos);
    aws.ClearFailures();
    aws.NeverAnswer(AwsFakeService::Comprehend);
    EXPECT_NE(FailureOf([] { AwsSender().SendToComprehend("Le chat"); }).find("Timeout"), std::string::npos);
}

TEST_F(AwsSenderTest, RegionAndEndpointComeFromTheConfiguration)
{
    // Without the hook that SetUp installed, the sender takes its settings from the configuration.
    AwsSender::clientConfigSource = nullptr;
    struct Case {
        std::map<std::string, std::string> values;
        const char* region;
        const char* endpoint;
    };
    // An empty value counts as one that is not set: blank entries and absent ones alike give
    // eu-central-1 and no endpoint of their own.
    const Case cases[] = {
        { { { "awsRegion", "eu-west-3" }, { "awsEndpointUrl", "http://127.0.0.1:8080" } }, "eu-west-3", "http://127.0.0.1:8080" },
        { { { "awsRegion", "" }, { "awsEndpointUrl", "" } }, "eu-central-1", "" },
        { {}, "eu-central-1", "" },
    };
    for (const Case& c : cases) {
        Platform::Configuration configuration;
        for (auto& [key, value] : c.values)
            configuration.Set(key, value);
        // Installed before the sender is built, since its region and endpoint are read straight
        // after construction.
        Platform::PlatformServices::SetConfig(std::make_unique<Platform::Configuration>(configuration));
        AwsSender sender;
        EXPECT_EQ(sender.AWSRegion, c.region);
        EXPECT_EQ(sender.clientConfig.endpointUrl, c.endpoint);
        // Credentials are looked up at each call, never kept by the sender.
        EXPECT_FALSE(sender.clientConfig.credentials);
    }
}
