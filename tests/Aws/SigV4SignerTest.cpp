// The published Signature V4 test suite: example credentials, 2015-08-30 12:36:00 UTC, us-east-1, service "service".
#include "Platform/Aws/SigV4Signer.h"

#include <gtest/gtest.h>

using Platform::Aws::AwsCredentials;
using Platform::Aws::SigV4Request;
using Platform::Aws::SigV4Signer;

namespace {

const AwsCredentials kSuiteKeys { "AKIDEXAMPLE", "wJalrXUtnFEMI/K7MDENG+bPxRfiCYEXAMPLEKEY", "" };

std::chrono::system_clock::time_point SuiteTime()
{
    // The number is 16677 whole days since 1970 plus 45360 seconds, which is 12 hours and 36
    // minutes.
    return std::chrono::system_clock::from_time_t(1440938160); // 20150830T123600Z
}

// Builds the whole expected header, so a comparison also covers the credential scope and the list
// of signed names, not just the signature.
std::string Authorization(const std::string& signedHeaders, const std::string& signature)
{
    return "AWS4-HMAC-SHA256 Credential=AKIDEXAMPLE/20150830/us-east-1/service/aws4_request, SignedHeaders="
        + signedHeaders + ", Signature=" + signature;
}

struct SuiteCase {
    const char* name;
    // Held unsigned; signing adds headers to it, so a case is good for one run.
    SigV4Request request;
    const char* signedHeaders;
    const char* signature;
};

SigV4Request Get(std::string path, std::vector<std::pair<std::string, std::string>> query = {},
    std::vector<std::pair<std::string, std::string>> extraHeaders = {})
{
    // Host is put in here because the signature has to cover it. The date header is left out,
    // since Sign adds it.
    SigV4Request request { "GET", std::move(path), std::move(query), { { "Host", "example.amazonaws.com" } }, "" };
    // Extra headers keep their order and their duplicates, which the cases with a repeated
    // My-Header1 depend on.
    for (auto& header : extraHeaders)
        request.headers.push_back(header);
    return request;
}

SigV4Request Post(std::vector<std::pair<std::string, std::string>> query = {},
    std::vector<std::pair<std::string, std::string>> extraHeaders = {}, std::string body = "")
{
    // Builds on Get so that both kinds of request share the same host and header order; the path
    // is always the root.
    SigV4Request request = Get("/", std::move(query), std::move(extraHeaders));
    request.method = "POST";
    request.body = std::move(body);
    return request;
}

// Paths and query pairs are given raw and in the caller's order, so the signer has to encode, sort
// and normalise them to reach the expected signatures.
std::vector<SuiteCase> SuiteCases()
{
    const char* hostDate = "host;x-amz-date";
    // A repeated header is named once here, however many values it has: its values are joined with
    // commas in the order given, so value4, value1, value3, value2 is not sorted.
    const char* withHeader = "host;my-header1;x-amz-date";
    // Signature V4 leaves exactly these characters unencoded, so they must come through unchanged
    // in a path as well as in a query.
    const std::string unreserved = "-._~0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    // Some signatures repeat because different inputs reduce to the same text:
    // /example1/example2/../.. and /./ both become / and so match get-vanilla. In the same way
    // //example// is signed as /example/. The bytes E1 88 B4 are one UTF-8 character and are
    // encoded byte by byte as %E1%88%B4. In get-header-value-trim the outer spaces go and each
    // inner run shrinks to one space, even between quotes.
    return {
        { "get-vanilla", Get("/"), hostDate, "5fa00fa31553b73ebf1942676e86291e8372ff2a2260956d9b8aae1d763fbf31" },
        { "get-vanilla-empty-query-key", Get("/", { { "Param1", "value1" } }), hostDate,
            "a67d582fa61cc504c4bae71f336f98b97f1ea3c7a6bfe1b6e45aec72011b9aeb" },
        { "get-vanilla-query-order-key-case", Get("/", { { "Param2", "value2" }, { "Param1", "value1" } }), hostDate,
            "b97d918cfa904a5beff61c982a1b6f458b799221646efd99d3219ec94cdf2500" },
        { "get-vanilla-query-order-key", Get("/", { { "Param1", "value2" }, { "Param1", "Value1" } }), hostDate,
            "eedbc4e291e521cf13422ffca22be7d2eb8146eecf653089df300a15b2382bd1" },
        { "get-vanilla-query-order-value", Get("/", { { "Param1", "value2" }, { "Param1", "value1" } }), hostDate,
            "5772eed61e12b33fae39ee5e7012498b51d56abc0abb7c60486157bd471c4694" },
        { "get-vanilla-query-unreserved", Get("/", { { unreserved, unreserved } }), hostDate,
            "9c3e54bfcdf0b19771a7f523ee5669cdf59bc7cc0884027167c21bb143a40197" },
        { "get-vanilla-utf8-query", Get("/", { { "\xE1\x88\xB4", "bar" } }), hostDate,
            "2cdec8eed098649ff3a119c94853b13c643bcf08f8b0a1d91e12c9027818dd04" },
        { "get-unreserved", Get("/" + unreserved), hostDate,
            "07ef7494c76fa4850883e2b006601f940f8a34d404d0cfa977f52a65bbf5f24f" },
        { "get-utf8", Get("/\xE1\x88\xB4"), hostDate,
            "8318018e0b0f223aa2bbf98705b62bb787dc9c0e678f255a891fd03141be5d85" },
        { "get-header-key-duplicate",
            Get("/", {}, { { "My-Header1", "value2" }, { "My-Header1", "value2" }, { "My-Header1", "value1" } }),
            withHeader, "c9d5ea9f3f72853aea855b47ea873832890dbdd183b4468f858259531a5138ea" },
        { "get-header-value-multiline", Get("/", {}, { { "My-Header1", "value1,value2,value3" } }), withHeader,
            "ba17b383a53190154eb5fa66a1b836cc297cc0a3d70a5d00705980573d8ff790" },
        { "get-header-value-order",
            Get("/", {},
                { { "My-Header1", "value4" }, { "My-Header1", "value1" }, { "My-Header1", "value3" },
                    { "My-Header1", "value2" } }),
            withHeader, "08c7e5a9acfcfeb3ab6b2185e75ce8b1deb5e634ec47601a50643f830c755c01" },
        { "get-header-value-trim", Get("/", {}, { { "My-Header1", " value1 " }, { "My-Header2", "\"a   b   c\"" } }),
            "host;my-header1;my-header2;x-amz-date",
            "acc3ed3afb60bb290fc8d2dd0098b9911fcaa05412b367055dee359757a9c736" },
        { "get-relative-relative", Get("/example1/example2/../.."), hostDate,
            "5fa00fa31553b73ebf1942676e86291e8372ff2a2260956d9b8aae1d763fbf31" },
        { "get-slash-dot-slash", Get("/./"), hostDate,
            "5fa00fa31553b73ebf1942676e86291e8372ff2a2260956d9b8aae1d763fbf31" },
        { "get-slash-pointless-dot", Get("/./example"), hostDate,
            "ef75d96142cf21edca26f06005da7988e4f8dc83a165a80865db7089db637ec5" },
        { "get-slashes", Get("//example//"), hostDate,
            "9a624bd73a37c9a373b5312afbebe7a714a789de108f0bdfe846570885f57e84" },
        { "get-space", Get("/example space/"), hostDate,
            "652487583200325589f1fba4c7e578f72c47cb61beeca81406b39ddec1366741" },
        { "post-vanilla", Post(), hostDate, "5da7c1a2acd57cee7505fc6676e4e544621c30862966e37dddb68e92efbe5d6b" },
        { "post-vanilla-query", Post({ { "Param1", "value1" } }), hostDate,
            "28038455d6de14eafc1f9222cf5aa6f1a96197d7deb8263271d420d138af7f11" },
        { "post-vanilla-query-nonunreserved", Post({ { "@#$%^", "" }, { "+", "/,?><`\";:\\|][{}" } }), hostDate,
            "66c82657c86e26fb25238d0e69f011edc4c6df5ae71119d7cb98ed9b87393c1e" },
        { "post-vanilla-query-space", Post({ { "p", "" } }), hostDate,
            "e71688addb58a26418614085fb730ba3faa623b461c17f48f2fbdb9361b94a9b" },
        { "post-header-key-sort", Post({}, { { "My-Header1", "value1" } }), withHeader,
            "c5410059b04c1ee005303aed430f6e6645f61f4dc9e1461ec8f8916fdf18852c" },
        { "post-header-value-case", Post({}, { { "My-Header1", "VALUE1" } }), withHeader,
            "cdbc9802e29d2942e5e10b5bccfdd67c5f22c7c4e8ae67b53629efa58b974b7d" },
        { "post-x-www-form-urlencoded",
            Post({}, { { "Content-Type", "application/x-www-form-urlencoded" } }, "Param1=value1"),
            "content-type;host;x-amz-date", "ff11897932ad3f4e8b18135d722051e5ac45fc38421b1da7b9d196a0fe09473a" },
        { "post-x-www-form-urlencoded-parameters",
            Post({}, { { "Content-Type", "application/x-www-form-urlencoded; charset=utf8" } }, "Param1=value1"),
            "content-type;host;x-amz-date", "1a72ec8f64bd914b0e42e42607c7fbce7fb2c7465f63e3092b3b0d39fa77a6fe" },
    };
}

}

TEST(SigV4Signer, ReproducesThePublishedSuite)
{
    // One signer serves all cases, since the keys and the time are passed with each call.
    SigV4Signer signer("us-east-1", "service");
    // The reference is not const because Sign writes its headers into the request, where the
    // checks below look for them.
    for (auto& suiteCase : SuiteCases()) {
        SCOPED_TRACE(suiteCase.name);
        auto signature = signer.Sign(suiteCase.request, kSuiteKeys, SuiteTime());
        EXPECT_EQ(signature.authorization, Authorization(suiteCase.signedHeaders, suiteCase.signature));
        // The returned text and the header on the request must be the same, as the header is what
        // gets sent.
        EXPECT_EQ(suiteCase.request.Header("Authorization"), signature.authorization);
        EXPECT_EQ(suiteCase.request.Header("X-Amz-Date"), "20150830T123600Z");
    }
}

// Comparing the texts before hashing shows where a mismatch begins, which a wrong signature alone
// cannot tell.
TEST(SigV4Signer, IntermediateTextsMatchTheSuiteByteForByte)
{
    SigV4Signer signer("us-east-1", "service");

    auto form = Post({}, { { "Content-Type", "application/x-www-form-urlencoded" } }, "Param1=value1");
    auto signed1 = signer.Sign(form, kSuiteKeys, SuiteTime());
    // The lines are method, path, query, headers, an empty line, the signed names and the SHA-256
    // of the body. The query line stays in place even when it is empty, as it is here.
    EXPECT_EQ(signed1.canonicalRequest,
        "POST\n/\n\ncontent-type:application/x-www-form-urlencoded\nhost:example.amazonaws.com\n"
        "x-amz-date:20150830T123600Z\n\ncontent-type;host;x-amz-date\n"
        "9095672bbd1f56dfc5b65f3e153adc8731a4a654192329106275f4c7b24d0b6e");
    // The last line is the SHA-256 of the canonical request above, so any difference there changes
    // this text too.
    EXPECT_EQ(signed1.stringToSign,
        "AWS4-HMAC-SHA256\n20150830T123600Z\n20150830/us-east-1/service/aws4_request\n"
        "42a5e5bb34198acb3e84da4f085bb7927f2bc277ca766e6d19c73c2154021281");

    // The keys are equal, so the values decide, compared as bytes: V is 0x56 and v is 0x76, which
    // puts Value1 before value2 although it was added second.
    auto order = Get("/", { { "Param1", "value2" }, { "Param1", "Value1" } });
    // The closing hash is the SHA-256 of empty input, which a request without a body must still
    // carry.
    EXPECT_EQ(signer.Sign(order, kSuiteKeys, SuiteTime()).canonicalRequest,
        "GET\n/\nParam1=Value1&Param1=value2\nhost:example.amazonaws.com\nx-amz-date:20150830T123600Z\n\n"
        "host;x-amz-date\ne3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");

    // Commas inside a single header value pass through untouched, giving the same form as separate
    // headers that were joined.
    auto multiline = Get("/", {}, { { "My-Header1", "value1,value2,value3" } });
    EXPECT_EQ(signer.Sign(multiline, kSuiteKeys, SuiteTime()).canonicalRequest,
        "GET\n/\n\nhost:example.amazonaws.com\nmy-header1:value1,value2,value3\nx-amz-date:20150830T123600Z\n\n"
        "host;my-header1;x-amz-date\ne3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(SigV4Signer, SignsTheSessionTokenAsAHeader)
{
    // The key pair is the usual one, so the token alone accounts for the difference from the
    // post-vanilla signature.
    const AwsCredentials session { kSuiteKeys.accessKeyId, kSuiteKeys.secretAccessKey,
        "AQoDYXdzEPT//////////wEXAMPLEtc764bNrC9SAPBSM22wDOk4x4HIZ8j4FZTwdQWLWsKWHGBuFqwAeMicRXmxfpSPfIeoIYRqTflfKD8Y"
        "UuwthAx7mSEI/qkPpKPi/kMcGdQrmGdeehM4IC1NtBmUpp2wUE8phUZampKsburEDy0KPkyQDYwT7WZ0wq5VSXDvp75YU9HFvlRd8Tx6q6f"
        "E8YQcHNVXAkiY9q6d+xo0rKwT38xVqr7ZD0u0iPPkUL64lIZbqBAz+scqKmlzm8FDrypNC9Yjc8fPOLn9FX9KSYvKTr4rvx3iSIlTJabIQwj"
        "2ICCR/oLxBA==" };
    SigV4Signer signer("us-east-1", "service");
    auto request = Post();
    auto signature = signer.Sign(request, session, SuiteTime());
    // The token's name is among the signed names, so Sign has to add that header before it builds
    // the canonical request, not after.
    EXPECT_EQ(signature.authorization,
        Authorization("host;x-amz-date;x-amz-security-token",
            "85d96828115b5dc0cfc3bd16ad9e210dd772bbebba041836c64533a82be05ead"));
    EXPECT_EQ(request.Header("X-Amz-Security-Token"), session.sessionToken);
}

// The key comes from a chain of HMAC-SHA256 steps: AWS4 plus the secret keys the date, and each
// result keys the next step, over region, service and finally aws4_request. The order is fixed,
// and a swap gives another key.
TEST(SigV4Signer, DerivesTheDocumentedSigningKey)
{
    // The signing-key example of the Signature V4 documentation (20120215, us-east-1, iam).
    auto key = SigV4Signer::SigningKey(kSuiteKeys.secretAccessKey, "20120215", "us-east-1", "iam");
    // SigningKey yields raw bytes, and Hex turns its 32 bytes into 64 digits.
    EXPECT_EQ(SigV4Signer::Hex(key), "f4780e2d9f65fa895f9c67b32ce1baf0b0d8a43505a000a1a9e090d414db404d");
}

TEST(SigV4Signer, SigningTwiceReplacesTheEarlierHeaders)
{
    SigV4Signer signer("us-east-1", "service");
    auto request = Get("/");
    // Thirty hours earlier is 20150829T063600Z, so the time and the day in the credential scope
    // both differ from those of the second signing.
    signer.Sign(request, kSuiteKeys, SuiteTime() - std::chrono::hours(30));
    auto signature = signer.Sign(request, kSuiteKeys, SuiteTime());
    // This is the get-vanilla signature, reached only if the first date and Authorization headers
    // do not enter the second signing.
    EXPECT_EQ(signature.authorization,
        Authorization("host;x-amz-date", "5fa00fa31553b73ebf1942676e86291e8372ff2a2260956d9b8aae1d763fbf31"));
    size_t dates = 0;
    // Counts in the header list itself, because a lookup by name would not reveal a second entry.
    // Each match adds one, as true converts to 1.
    for (auto& header : request.headers)
        dates += header.first == "X-Amz-Date";
    EXPECT_EQ(dates, 1u);
}
