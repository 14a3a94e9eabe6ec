#pragma once
// Checks an Amazon Signature V4 header on a request that reached a loopback fake. Written apart from the app's
// signer (its own encoding, canonical form and HMAC), so the two only agree when both follow the algorithm.
//
//   auto verdict = Tests::AwsSignatureCheck::Verify(request, keys, "eu-central-1", "translate");
//   if (!verdict.valid) answer 403 with verdict.errorType / verdict.reason

#include "Support/LoopbackServer.h"

#include <string>

namespace Tests {

struct AwsTestKeys {
    std::string accessKeyId;
    std::string secretAccessKey;
    std::string sessionToken; // when set, requests must carry and sign it
};

struct AwsSignatureVerdict {
    bool valid = false;
    std::string errorType; // the service's name for the refusal
    std::string reason;
};

class AwsSignatureCheck {
public:
    static AwsSignatureVerdict Verify(const RecordedRequest& request, const AwsTestKeys& keys,
        const std::string& region, const std::string& service);

    // Pieces exposed for the check's own tests.
    static std::string Sha256Hex(const std::string& data);
    static std::string Hmac(const std::string& key, const std::string& data);
};

}
