#pragma once
// Amazon Signature Version 4 (AWS4-HMAC-SHA256) for requests signed in a header.
//
// Sign() sets X-Amz-Date from the given time and, for session credentials, X-Amz-Security-Token, then signs every
// header the request carries and sets Authorization. Paths are normalised (".", "..", repeated "/") and encoded once,
// query pairs encoded and sorted, header values trimmed with inner runs of spaces collapsed.
//
//   SigV4Signer signer("eu-central-1", "translate");
//   signer.Sign(request, credentials, std::chrono::system_clock::now());

#include "Platform/Aws/AwsCredentials.h"
#include "Platform/Aws/SigV4Request.h"
#include "Platform/Aws/SigV4Signature.h"

#include <chrono>
#include <string>
#include <string_view>

namespace Platform::Aws {

class SigV4Signer {
public:
    SigV4Signer(std::string region, std::string service);

    SigV4Signature Sign(SigV4Request& request, const AwsCredentials& credentials,
        std::chrono::system_clock::time_point now) const;

    const std::string& Region() const { return m_region; }
    const std::string& Service() const { return m_service; }

    // The steps, public for tests and for senders that must match the canonical encoding on the wire.
    static std::string CanonicalRequest(const SigV4Request& request, std::string* signedHeaders = nullptr);
    static std::string CanonicalUri(std::string_view path);
    static std::string CanonicalQuery(const SigV4Request& request);
    // Percent-encodes all but the unreserved characters A-Z a-z 0-9 - . _ ~ (and "/" when keepSlash).
    static std::string UriEncode(std::string_view text, bool keepSlash);
    static std::string AmzDate(std::chrono::system_clock::time_point time);
    // Raw 32-byte key: HMAC chain over "AWS4" + secret, date (yyyymmdd), region, service, "aws4_request".
    static std::string SigningKey(std::string_view secret, std::string_view date, std::string_view region,
        std::string_view service);
    static std::string Sha256Hex(std::string_view data);
    static std::string HmacSha256(std::string_view key, std::string_view data);
    static std::string Hex(std::string_view bytes);

private:
    std::string m_region;
    std::string m_service;
};

}
