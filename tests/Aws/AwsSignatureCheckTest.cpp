/*
 * Checks the verifier that judges signed requests from the server's side. One request with a known
 * signature must pass, and the same request with a single part changed must be refused with the
 * fitting error type. The hash functions are tested against known values on their own, so a fault
 * there can be told from one in the way the request is put together.
 */
#include "Support/AwsSignatureCheck.h"

#include <gtest/gtest.h>

using Tests::AwsSignatureCheck;
using Tests::AwsTestKeys;
using Tests::RecordedRequest;

namespace {

const AwsTestKeys kSuiteKeys { "AKIDEXAMPLE", "wJalrXUtnFEMI/K7MDENG+bPxRfiCYEXAMPLEKEY", "" };

// The published suite's post-x-www-form-urlencoded request, as a server would record it.
RecordedRequest SuiteFormPost()
{
    RecordedRequest request;
    request.method = "POST";
    request.path = "/";
    request.body = "Param1=value1";
    request.headers.emplace("Content-Type", "application/x-www-form-urlencoded");
    request.headers.emplace("Host", "example.amazonaws.com");
    request.headers.emplace("X-Amz-Date", "20150830T123600Z");
    // The credential scope repeats the day of X-Amz-Date, then region and service, and the signed
    // names are lower case, sorted and joined by semicolons. These parts must agree with the
    // headers above and with the arguments given to Verify.
    request.headers.emplace("Authorization",
        "AWS4-HMAC-SHA256 Credential=AKIDEXAMPLE/20150830/us-east-1/service/aws4_request, "
        "SignedHeaders=content-type;host;x-amz-date, "
        "Signature=ff11897932ad3f4e8b18135d722051e5ac45fc38421b1da7b9d196a0fe09473a");
    return request;
}

}

TEST(AwsSignatureCheck, AcceptsThePublishedSuiteRequest)
{
    auto verdict = AwsSignatureCheck::Verify(SuiteFormPost(), kSuiteKeys, "us-east-1", "service");
    EXPECT_TRUE(verdict.valid) << verdict.reason;
}

TEST(AwsSignatureCheck, HmacMatchesTheRfc4231Vector)
{
    // RFC 4231 test case 2.
    EXPECT_EQ(Tests::AwsSignatureCheck::Sha256Hex("abc"),
        "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Hmac returns raw bytes, not digits, so the loop below turns them into hex before comparing.
    std::string mac = AwsSignatureCheck::Hmac("Jefe", "what do ya want for nothing?");
    std::string hex;
    // The unsigned type matters: as a negative char, the digest's second byte dc would widen to
    // ffffffdc and be cut to ff in the buffer.
    for (unsigned char c : mac) {
        char buffer[3];
        std::snprintf(buffer, sizeof buffer, "%02x", c);
        hex += buffer;
    }
    EXPECT_EQ(hex, "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(AwsSignatureCheck, RefusesEveryTamperedPart)
{
    struct Case {
        const char* name;
        // A case may alter the request, or the keys and region the verifier expects, so both sides
        // of a mismatch can be tried.
        std::function<void(RecordedRequest&, AwsTestKeys&, std::string& region)> tamper;
        const char* errorType;
    };
    // Erasing first makes this a true replacement; emplace alone would not overwrite an existing
    // entry.
    auto replaceHeader = [](RecordedRequest& request, const std::string& name, const std::string& value) {
        request.headers.erase(name);
        request.headers.emplace(name, value);
    };
    // The error type tells the causes apart: an unknown key id or a token that does not match
    // gives UnrecognizedClientException, a missing header MissingAuthenticationTokenException, and
    // a changed body, path, query, header, secret or region InvalidSignatureException.
    std::vector<Case> cases {
        { "body", [](RecordedRequest& r, AwsTestKeys&, std::string&) { r.body = "Param1=value2"; },
            "InvalidSignatureException" },
        { "signed header", [&](RecordedRequest& r, AwsTestKeys&, std::string&) {
             replaceHeader(r, "Content-Type", "text/plain"); }, "InvalidSignatureException" },
        { "path", [](RecordedRequest& r, AwsTestKeys&, std::string&) { r.path = "/other"; },
            "InvalidSignatureException" },
        { "query", [](RecordedRequest& r, AwsTestKeys&, std::string&) { r.query = "a=b"; },
            "InvalidSignatureException" },
        { "secret", [](RecordedRequest&, AwsTestKeys& k, std::string&) { k.secretAccessKey += "x"; },
            "InvalidSignatureException" },
        { "key id", [](RecordedRequest&, AwsTestKeys& k, std::string&) { k.accessKeyId = "AKIDOTHER"; },
            "UnrecognizedClientException" },
        { "region", [](RecordedRequest&, AwsTestKeys&, std::string& region) { region = "eu-central-1"; },
            "InvalidSignatureException" },
        { "missing token", [](RecordedRequest&, AwsTestKeys& k, std::string&) { k.sessionToken = "token"; },
            "UnrecognizedClientException" },
        { "date", [&](RecordedRequest& r, AwsTestKeys&, std::string&) {
             // The date moves on by one day while the credential scope stays at 20150830.
             replaceHeader(r, "X-Amz-Date", "20150831T123600Z"); }, "InvalidSignatureException" },
        { "no authorization", [](RecordedRequest& r, AwsTestKeys&, std::string&) { r.headers.erase("Authorization"); },
            "MissingAuthenticationTokenException" },
    };
    for (auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Request, keys and region are rebuilt for every case, so one change cannot carry over
        // into the next.
        RecordedRequest request = SuiteFormPost();
        AwsTestKeys keys = kSuiteKeys;
        std::string region = "us-east-1";
        testCase.tamper(request, keys, region);
        auto verdict = AwsSignatureCheck::Verify(request, keys, region, "service");
        EXPECT_FALSE(verdict.valid);
        EXPECT_EQ(verdict.errorType, testCase.errorType);
    }
}
