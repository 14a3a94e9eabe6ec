// quilbo-services' two Vision endpoints over HTTP: each refuses a call without a token the service issued, and a
// body that lists no request, as Google does; a call that passes both has one response per request, in order.

#include "GoogleStandInFixture.h"

#include "Platform/Base64/Base64.h"
#include "Platform/Crypto/RsaSha256.h"

#include <nlohmann/json.hpp>

#include <chrono>

namespace {

using Json = nlohmann::json;

constexpr const char* kImages = "/v1/images:annotate";
constexpr const char* kFiles = "/v1/files:annotate";

class VisionEndpointsTest : public Tests::GoogleStandInFixture {
protected:
    // A token from the service's own token endpoint, for an assertion signed with its key.
    std::string Token()
    {
        // Token times are whole seconds since 1970, so the clock's finer count is cut down first.
        const long now = long(std::chrono::duration_cast<std::chrono::seconds>(
            std::chrono::system_clock::now().time_since_epoch()).count());
        // The audience is built from the running server's address, so the server must be up before
        // a token is asked for. The assertion is valid for an hour from now.
        const Json claims = {
            { "iss", "reader@quilbo-tests.iam.gserviceaccount.com" },
            { "scope", "https://www.googleapis.com/auth/cloud-vision" },
            { "aud", server->BaseUrl() + "/token" },
            { "iat", now },
            { "exp", now + 3600 },
        };
        // Header and claims, each encoded and joined by a dot. The signature covers exactly this
        // text, so the same string is sent below; encoding the claims a second time could break
        // the match.
        const std::string signingInput = Platform::Base64::EncodeUrl(Json { { "alg", "RS256" }, { "typ", "JWT" } }.dump()) + "." + Platform::Base64::EncodeUrl(claims.dump());
        const auto signature = Platform::RsaSha256::Sign(pem, signingInput);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this method returns a
        // string. A missing signature is then sent as an empty one, which fails at the next check.
        EXPECT_TRUE(signature);
        // The colons of the grant type are written as %3A because the body is a form.
        const auto answer = client->Post("/token",
            "grant_type=urn%3Aietf%3Aparams%3Aoauth%3Agrant-type%3Ajwt-bearer&assertion=" + signingInput + "." + Platform::Base64::EncodeUrl(signature.value_or("")),
            "application/x-www-form-urlencoded");
        EXPECT_TRUE(answer && answer->status == 200) << (answer ? answer->body : "no answer");
        return answer ? Json::parse(answer->body, nullptr, false).value("access_token", "") : "";
    }

    // The status and the parsed body of a call; a missing authorization sends no header.
    std::pair<int, Json> Call(const char* path, const std::string& authorization, const std::string& body)
    {
        httplib::Headers headers;
        // An empty Authorization header would be a different case from none, so nothing is added
        // for an empty string.
        if (!authorization.empty())
            headers.emplace("Authorization", authorization);
        const auto answer = client->Post(path, headers, body, "application/json");
        // Status 0 stands for no answer at all; no test expects it, so a lost connection fails the
        // comparison.
        if (!answer)
            return { 0, Json() };
        return { answer->status, Json::parse(answer->body, nullptr, false) };
    }
};

TEST_F(VisionEndpointsTest, EachEndpointRefusesAMissingOrForeignTokenThenABodyWithoutRequests)
{
    const std::string bearer = "Bearer " + Token();
    // Passes the check of the body, since its list has one entry. With a bad token, the 401 can
    // therefore only come from the authorization.
    const std::string oneRequest = R"({"requests":[{"image":{"content":""}}]})";
    struct Case {
        const char* what;
        std::string authorization;
        std::string body;
        int status;
        const char* googleStatus;
    };
    // The first two cases vary the token with a good body, the other four vary the body with a
    // good token, so each has a single reason to be refused.
    const Case cases[] = {
        { "no authorization", "", oneRequest, 401, "UNAUTHENTICATED" },
        { "a token the service did not issue", "Bearer ya29.not-issued-here", oneRequest, 401, "UNAUTHENTICATED" },
        { "a body that is no JSON", bearer, "{\"requests\":", 400, "INVALID_ARGUMENT" },
        { "no requests", bearer, R"({"other":[{}]})", 400, "INVALID_ARGUMENT" },
        { "an empty list of requests", bearer, R"({"requests":[]})", 400, "INVALID_ARGUMENT" },
        { "requests that are no list", bearer, R"({"requests":{"image":{}}})", 400, "INVALID_ARGUMENT" },
    };
    // Six cases on each of two paths make twelve calls, all with the one token fetched above, so a
    // good token serves both endpoints.
    for (const char* path : { kImages, kFiles })
        for (const Case& c : cases) {
            // Names the path and the case in each failure message, since the checks below are the
            // same lines for all of them.
            SCOPED_TRACE(std::string(path) + ": " + c.what);
            auto [status, body] = Call(path, c.authorization, c.body);
            EXPECT_EQ(status, c.status);
            // The code inside the body repeats the HTTP status, as in Google's error shape. A
            // member that is missing from the object reads as null and fails the comparison.
            EXPECT_EQ(body["error"]["code"], c.status);
            EXPECT_EQ(body["error"]["status"], c.googleStatus);
        }
}

TEST_F(VisionEndpointsTest, ACallThatPassesHasOneResponsePerRequestInOrder)
{
    const std::string bearer = "Bearer " + Token();
    // Four requests: no image, an image without features, content that is not base64, and an image
    // given by address. A mix of good and bad entries shows whether the answers keep their order.
    auto [imageStatus, images] = Call(kImages, bearer,
        R"({"requests":[{"features":[{"type":"TEXT_DETECTION"}]},)"
        R"({"image":{"content":"aGVsbG8="}},)"
        R"({"image":{"content":"not base64!"},"features":[{"type":"DOCUMENT_TEXT_DETECTION"}]},)"
        R"({"image":{"source":{"imageUri":"https://example.org/page.png"}}}]})");
    // The call as a whole succeeds even though three of its four requests fail; each failure
    // stands in its own response.
    EXPECT_EQ(imageStatus, 200);
    // Code 3 is Google's number for an invalid argument, used within a response where the HTTP
    // status cannot speak for one request. The second entry is an empty object: it keeps its
    // place, so later responses still line up with their requests.
    const Json expectedImages = Json::parse(R"([{"error":{"code":3,"message":"No image was given."}},{},)"
                                            R"({"error":{"code":3,"message":"Bad image data."}},)"
                                            R"({"error":{"code":3,"message":"Images given by address are not fetched here; send their content."}}])");
    EXPECT_EQ(images["responses"], expectedImages);

    auto [fileStatus, files] = Call(kFiles, bearer, R"({"requests":[{"inputConfig":{}},{"inputConfig":{}}]})");
    EXPECT_EQ(fileStatus, 200);
    // Checked before the loop, which would pass without a single comparison if the list were
    // empty.
    ASSERT_EQ(files["responses"].size(), 2u);
    for (const Json& response : files["responses"])
        EXPECT_EQ(response["error"]["code"], 3);
}

}
