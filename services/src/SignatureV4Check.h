#pragma once
// Checks the Signature V4 of a request to an Amazon stand-in against the service's one key pair: the
// Authorization header, its credential scope (any plain region, the given service), the X-Amz-Date within
// 15 minutes of now, as Amazon allows, and the signature over the canonical request. The verdict carries the
// error type and message Amazon answers a refusal with; neither ever holds the secret.
//
//   SignatureVerdict verdict = SignatureV4Check(keys).Verify(request, "polly", std::chrono::system_clock::now());
//   if (!verdict.valid) answer 403 with verdict.errorType, verdict.message

#include "AwsKeyPair.h"
#include "SignedRequest.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace QuilboServices {

struct SignatureVerdict {
    bool valid = false;
    std::string errorType; // "InvalidSignatureException", "UnrecognizedClientException", ...
    std::string message;
};

class SignatureV4Check {
public:
    static constexpr std::chrono::minutes kAllowedSkew { 15 };

    // Without keys every request is refused as coming from an unknown client.
    explicit SignatureV4Check(std::optional<AwsKeyPair> keys);

    SignatureVerdict Verify(const SignedRequest& request, const std::string& service,
        std::chrono::system_clock::time_point now) const;

    static std::string CanonicalRequest(const SignedRequest& request, const std::string& signedHeaders);
    static std::string UriEncode(std::string_view text);
    static std::string Sha256Hex(std::string_view data);
    static std::string HmacSha256(std::string_view key, std::string_view data);

private:
    std::optional<AwsKeyPair> keys;
};

}
