// Every Amazon stand-in checks each request's Signature V4 against the key pair the service was started with, and
// refuses in the service's own 403 shape; the key pair comes only from an owner-only credentials file.

#include "AwsKeyFile.h"
#include "AwsStandInFixture.h"

#include "Platform/Aws/ComprehendClient.h"
#include "Platform/Aws/PollyClient.h"
#include "Platform/Aws/TranslateClient.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace Tests {
namespace {

using namespace Platform::Aws;
using namespace std::chrono_literals;

// Runs a configuration through all three clients, so each case is checked against every one of
// them. The result has three entries in call order: Polly, Translate, Comprehend.
class AwsSignatureStandIn : public AwsStandInFixture {
protected:
    // The error of one call to each service with this configuration, nothing for a success.
    std::vector<std::optional<AwsError>> CallEach(const AwsClientConfig& config)
    {
        std::vector<std::optional<AwsError>> errors;
        // Generic because each client call returns its own result type; both branches of the
        // conditional end up as std::optional<AwsError>.
        auto keep = [&](const auto& result) { errors.push_back(result ? std::nullopt : std::optional(result.Error())); };
        keep(PollyClient(config).DescribeVoices());
        keep(TranslateClient(config).TranslateText("Hola", "es", "es"));
        keep(ComprehendClient(config).DetectDominantLanguage("Hola a todos los amigos"));
        return errors;
    }
};

TEST_F(AwsSignatureStandIn, RefusesBadSignaturesWith403InEachServicesShape)
{
    // The service has to be up before the cases are built, since Config() reads the running
    // server's address.
    StartService();
    struct Case {
        const char* what;
        AwsClientConfig config;
        const char* type;
    };
    AwsClientConfig unknownKey = Config();
    // Replacing only the credentials keeps the endpoint and clock valid. The secret is the right
    // one too, so the key id alone causes the refusal.
    unknownKey.credentials = [] { return std::optional<AwsCredentials>({ "AKIAOTHERKEY00000000", kSecret, "" }); };
    AwsClientConfig withToken = Config();
    withToken.credentials = [] { return std::optional<AwsCredentials>({ kKeyId, kSecret, "token" }); };
    // A wrong secret or a skewed clock is a signature error, while an unknown id or token is a
    // client error. Five cases through three services make 15 refusals.
    const Case cases[] = {
        { "a wrong secret", Config("d3Ntzayiu3XnsqE5CPEceaR1KDW0leHjtss0GF=="), "InvalidSignatureException" },
        { "an unknown key", unknownKey, "UnrecognizedClientException" },
        { "a session token never issued", withToken, "UnrecognizedClientException" },
        { "a clock 20 minutes behind", Config(kSecret, -20min), "InvalidSignatureException" },
        { "a clock 20 minutes ahead", Config(kSecret, 20min), "InvalidSignatureException" },
    };
    for (const Case& c : cases) {
        for (const auto& error : CallEach(c.config)) {
            ASSERT_TRUE(error) << c.what;
            EXPECT_EQ(error->httpStatus, 403) << c.what;
            EXPECT_EQ(error->type, c.type) << c.what;
            // The refusal must not reveal the secret the service holds, even to a caller who
            // signed with another one.
            EXPECT_EQ(error->message.find(kSecret), std::string::npos);
        }
    }
    // Within Amazon's allowance of 15 minutes either way.
    for (auto offset : { 0min, -14min, 14min }) {
        // A request signed 14 minutes behind ages further on its way, so the offsets stop a minute
        // short of the limit.
        for (const auto& error : CallEach(Config(kSecret, offset)))
            EXPECT_FALSE(error) << offset.count() << " min: " << error->Describe();
    }
}

// On the wire: Polly names the error in a header, the JSON 1.1 services in the body.
TEST_F(AwsSignatureStandIn, AnUnsignedRequestGetsEachServicesOwnRefusal)
{
    StartService();
    // Sent through the plain HTTP client, which signs nothing, so the raw headers and body can be
    // inspected.
    auto polly = client->Post("/v1/speech", R"({"Text":"a","VoiceId":"Joanna","OutputFormat":"mp3"})",
        "application/json");
    ASSERT_TRUE(polly);
    EXPECT_EQ(polly->status, 403);
    // Only the start is compared, as the header may carry more text after the type name.
    EXPECT_TRUE(polly->get_header_value("x-amzn-ErrorType").starts_with("MissingAuthenticationTokenException"));
    EXPECT_EQ(nlohmann::json::parse(polly->body)["message"], "Missing Authentication Token");

    // These services share the path "/", and the X-Amz-Target header alone picks the operation.
    for (const char* target : { "AWSShineFrontendService_20170701.TranslateText",
             "Comprehend_20171127.DetectDominantLanguage", "Textract.DetectDocumentText" }) {
        auto json = client->Post("/", { { "X-Amz-Target", target } }, R"({"Text":"a"})", "application/x-amz-json-1.1");
        ASSERT_TRUE(json);
        EXPECT_EQ(json->status, 403) << target;
        EXPECT_EQ(nlohmann::json::parse(json->body)["__type"], "MissingAuthenticationTokenException") << target;
    }
    // This request is unsigned too, yet gets 400 instead of 403: an unknown operation is reported
    // ahead of the missing signature.
    auto unknown = client->Post("/", { { "X-Amz-Target", "Textract.AnalyzeDocument" } }, "{}",
        "application/x-amz-json-1.1");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 400);
    EXPECT_EQ(nlohmann::json::parse(unknown->body)["__type"], "UnknownOperationException");
}

TEST_F(AwsSignatureStandIn, RefusesEveryRequestWhenStartedWithoutAKeyPair)
{
    // Clears the path that SetUp filled in, before the service starts. The clients still sign
    // correctly, but their key id is now unknown to the service.
    options.awsCredentialsFile.clear();
    StartService();
    for (const auto& error : CallEach(Config())) {
        ASSERT_TRUE(error);
        EXPECT_EQ(error->httpStatus, 403);
        EXPECT_EQ(error->type, "UnrecognizedClientException");
    }
}

TEST_F(AwsSignatureStandIn, RefusesToStartOnACredentialsFileOthersCanReach)
{
    // The link leads to the real file, which has mode 0600 in that case, so being a link is the
    // only ground for refusal.
    std::string link = (folder / "link-to-credentials").string();
    std::filesystem::create_symlink(credentialsFile, link);
    struct Case {
        const char* what;
        std::string path;
        mode_t mode;
    };
    const Case cases[] = {
        { "readable by the group", credentialsFile, 0640 },
        { "readable by others", credentialsFile, 0604 },
        { "a symbolic link", link, 0600 },
        { "missing", (folder / "none").string(), 0600 },
    };
    for (const Case& c : cases) {
        ::chmod(credentialsFile.c_str(), c.mode);
        // The path is set before the server is built from the options. Since the mode is set anew
        // on each pass, no case depends on the one before.
        options.awsCredentialsFile = c.path;
        QuilboServices::ServiceServer refused(options);
        std::string error;
        EXPECT_FALSE(refused.Start(error)) << c.what;
        // The message has to name the offending file for the operator without quoting the secret
        // in it.
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        EXPECT_EQ(error.find(kSecret), std::string::npos) << error;
    }
}

TEST(AwsKeyFileText, ReadsTheDefaultProfileAlone)
{
    // The other profile comes first with different values, so taking the first match would fail.
    // Spaces around "AKIA1" are trimmed, and "s/e+c=" keeps its final "=", so a value runs on past
    // any later equals sign.
    auto keys = QuilboServices::AwsKeyFile::Parse("[other]\naws_access_key_id = OTHER\naws_secret_access_key = x\n"
                                                  "# comment\n[default]\n  aws_access_key_id=AKIA1 \n"
                                                  "aws_secret_access_key = s/e+c=\n");
    ASSERT_TRUE(keys);
    EXPECT_EQ(keys->accessKeyId, "AKIA1");
    EXPECT_EQ(keys->secretAccessKey, "s/e+c=");
    // Nothing is returned without a default profile, nor for a default profile that has an id but
    // no secret.
    EXPECT_FALSE(QuilboServices::AwsKeyFile::Parse("[other]\naws_access_key_id = A\naws_secret_access_key = B\n"));
    EXPECT_FALSE(QuilboServices::AwsKeyFile::Parse("[default]\naws_access_key_id = A\n"));
}

}
}
