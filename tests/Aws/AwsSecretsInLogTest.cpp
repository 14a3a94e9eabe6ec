// Every road through the Amazon clients that writes to the log, with secrets that would be easy to spot.
#include "Platform/Aws/AwsCredentialsLoader.h"
#include "Platform/Aws/ComprehendClient.h"
#include "Platform/Aws/PollyClient.h"
#include "Platform/Aws/TextractClient.h"
#include "Platform/Aws/TranslateClient.h"
#include "Platform/Aws/SigV4Signer.h"
#include "Support/AwsFakeServices.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

using namespace Platform::Aws;
using Tests::AwsFakeService;
using Tests::AwsFakeServices;

// One capture spans successes, service errors, refused signatures, absent credentials, time-outs,
// a stopped server and refused files. The search for secrets comes once at the end, so a new road
// must be added before the log is joined.
TEST(AwsSecretsInLog, NoLineCarriesTheSecretKeyOrTheSessionToken)
{
    const auto keys = AwsFakeServices::Keys();
    const std::string wrongSecret = "wrongSecret/Q9+shouldNeverShow";
    const std::string fileSecret = "fileSecret/R7+shouldNeverShow";
    const std::string fileToken = "fileToken/T3+shouldNeverShow==";
    Tests::LogCapture log;
    AwsFakeServices aws;
    aws.Start();

    auto config = aws.ClientConfig();
    // Keeps the calls to silent services short. It is set before the copies below are made, so
    // they inherit it.
    config.totalTimeout = std::chrono::milliseconds(300);
    // The results are dropped because only the log counts here.
    auto everyCall = [&](const AwsClientConfig& with) {
        TranslateClient(with).TranslateText("Bonjour", "fr", "en");
        ComprehendClient(with).DetectDominantLanguage("Bonjour");
        TextractClient(with).DetectDocumentText("image");
        PollyClient(with).DescribeAllVoices();
        PollyClient(with).SynthesizeSpeech({ "<speak>Bonjour</speak>", PollyTextType::Ssml, "Lea" });
    };

    everyCall(config); // successes
    for (auto service : { AwsFakeService::Translate, AwsFakeService::Comprehend, AwsFakeService::Textract,
             AwsFakeService::Polly })
        aws.Fail(service, { 400, "ValidationException", "refused" });
    everyCall(config); // service errors
    aws.ClearFailures();

    auto wrong = config;
    // The key id and token stay right, so the signature is the only thing that can fail. The
    // lambda holds references to locals, which outlive the calls.
    wrong.credentials = [&] { return std::optional<AwsCredentials>({ keys.accessKeyId, wrongSecret, keys.sessionToken }); };
    everyCall(wrong); // refused signatures

    auto none = config;
    none.credentials = [] { return std::optional<AwsCredentials>(); };
    everyCall(none);

    // This must come before Stop: a stopped server gives connection errors, and the time-out path
    // would go untested.
    for (auto service : { AwsFakeService::Translate, AwsFakeService::Comprehend, AwsFakeService::Textract,
             AwsFakeService::Polly })
        aws.NeverAnswer(service);
    everyCall(config); // time-outs
    aws.Stop();
    everyCall(config); // nobody listening

    // Credentials files that are refused or incomplete.
    char pattern[] = "/tmp/quilbo-aws-XXXXXX";
    std::filesystem::path dir = mkdtemp(pattern);
    auto path = dir / "credentials";
    std::ofstream(path) << "[default]\naws_access_key_id = AKIDFILE\naws_secret_access_key = " << fileSecret
                        << "\naws_session_token = " << fileToken << "\n";
    chmod(path.c_str(), 0644);
    EXPECT_FALSE(AwsCredentialsLoader::FromFile(path, "default"));
    // With the mode corrected the loader gets past the permission check and fails on the missing
    // profile instead, a second path with its own message.
    chmod(path.c_str(), 0600);
    EXPECT_FALSE(AwsCredentialsLoader::FromFile(path, "other"));
    std::filesystem::remove_all(dir);

    const std::string all = log.Joined();
    // Guards the searches below, which would all succeed on an empty log.
    EXPECT_GT(log.Lines().size(), 20u) << all;
    for (const std::string& secret : { keys.secretAccessKey, keys.sessionToken, wrongSecret, fileSecret, fileToken }) {
        EXPECT_EQ(all.find(secret), std::string::npos) << secret;
        // A plus sign becomes %2B when encoded, so a secret inside an encoded text would escape
        // the plain search.
        EXPECT_EQ(all.find(SigV4Signer::UriEncode(secret, false)), std::string::npos) << secret;
    }
    // This text would appear if a whole Authorization header were logged.
    EXPECT_EQ(all.find("Signature="), std::string::npos);
}
