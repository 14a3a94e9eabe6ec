/*
 * Signs an HTTP request with AWS Signature Version 4: it reduces the request to one canonical
 * text, hashes that into a string to sign, and computes an HMAC over it with a key derived from
 * the secret. Sign runs the static steps in order and writes the outcome back into the request as
 * headers. The server rebuilds the same text from what arrives, so a signed header or body changed
 * afterwards, or a path or query sent in another encoding, makes the signature mismatch. Region
 * and service go into both the credential scope and the key.
 */
#include "Platform/Aws/SigV4Signer.h"
#include "Platform/Text/Ascii.h"

#include "Platform/Crypto/Hmac.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <map>

namespace Platform::Aws {

namespace {

constexpr std::string_view kAlgorithm = "AWS4-HMAC-SHA256";

// Trims both ends and turns every run of spaces or tabs into one space.
std::string CanonicalHeaderValue(std::string_view value)
{
    std::string out;
    bool pendingSpace = false;
    for (char c : value) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            // The space is only noted here and written before the next kept character. A leading
            // run is dropped because out is still empty, a trailing run because nothing follows
            // it: "  a   b " becomes "a b".
            pendingSpace = !out.empty();
            continue;
        }
        if (pendingSpace)
            out.push_back(' ');
        pendingSpace = false;
        out.push_back(c);
    }
    return out;
}

}

SigV4Signer::SigV4Signer(std::string region, std::string service)
    : m_region(std::move(region))
    , m_service(std::move(service))
{
}

SigV4Signature SigV4Signer::Sign(SigV4Request& request, const AwsCredentials& credentials,
    std::chrono::system_clock::time_point now) const
{
    SigV4Signature result;
    result.amzDate = AmzDate(now);
    // The first eight characters, 20150830 from 20150830T123600Z. The scope and the signing key
    // must name the same UTC day, so both take it from this one value.
    const std::string date = result.amzDate.substr(0, 8);
    result.credentialScope = date + "/" + m_region + "/" + m_service + "/aws4_request";

    // These headers must be in place before CanonicalRequest runs, because it signs the headers it
    // finds. Authorization can only follow, as it contains the signature.
    request.SetHeader("X-Amz-Date", result.amzDate);
    if (!credentials.sessionToken.empty())
        request.SetHeader("X-Amz-Security-Token", credentials.sessionToken);

    result.canonicalRequest = CanonicalRequest(request, &result.signedHeaders);
    result.stringToSign = std::string(kAlgorithm) + "\n" + result.amzDate + "\n" + result.credentialScope + "\n"
        + Sha256Hex(result.canonicalRequest);
    const std::string key = SigningKey(credentials.secretAccessKey, date, m_region, m_service);
    result.signature = Hex(HmacSha256(key, result.stringToSign));
    result.authorization = std::string(kAlgorithm) + " Credential=" + credentials.accessKeyId + "/"
        + result.credentialScope + ", SignedHeaders=" + result.signedHeaders + ", Signature=" + result.signature;
    request.SetHeader("Authorization", result.authorization);
    return result;
}

std::string SigV4Signer::CanonicalRequest(const SigV4Request& request, std::string* signedHeaders)
{
    // Values of a repeated name are joined in the order given; names sort as lower-case text.
    std::map<std::string, std::string> headers;
    for (const auto& [name, value] : request.headers) {
        std::string key = Ascii::ToLower(name);
        // Leaves out the header that carries the signature, so a request that was signed before
        // does not get its old signature signed in.
        if (key == "authorization")
            continue;
        auto [it, inserted] = headers.try_emplace(key, CanonicalHeaderValue(value));
        if (!inserted)
            it->second += "," + CanonicalHeaderValue(value);
    }
    std::string canonicalHeaders;
    std::string names;
    for (const auto& [name, value] : headers) {
        canonicalHeaders += name + ":" + value + "\n";
        names += (names.empty() ? "" : ";") + name;
    }
    if (signedHeaders)
        *signedHeaders = names;
    // Every header line already ends in a newline, so the extra one here makes the empty line the
    // format requires between the headers and the list of their names.
    return request.method + "\n" + CanonicalUri(request.path) + "\n" + CanonicalQuery(request) + "\n"
        + canonicalHeaders + "\n" + names + "\n" + Sha256Hex(request.body);
}

// Splits at "/", drops empty and "." segments, and lets ".." remove the segment before it, or
// nothing at the root. A closing slash is kept: "/a/../b//c/" becomes "/b/c/", and an empty path
// becomes "/".
std::string SigV4Signer::CanonicalUri(std::string_view path)
{
    std::vector<std::string_view> segments;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        std::string_view segment = path.substr(start, end - start);
        if (segment == "..") {
            if (!segments.empty())
                segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::string out;
    for (auto segment : segments)
        out += "/" + UriEncode(segment, false);
    if (out.empty())
        return "/";
    if (path.ends_with('/'))
        out += "/";
    return out;
}

std::string SigV4Signer::CanonicalQuery(const SigV4Request& request)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& [name, value] : request.query)
        pairs.emplace_back(UriEncode(name, false), UriEncode(value, false));
    // Sorting comes after encoding because the order is defined on the encoded text: "[" follows
    // "A" as a plain character, but its encoded form "%5B" comes before it. Equal names are
    // ordered by value.
    std::sort(pairs.begin(), pairs.end());
    std::string out;
    for (const auto& [name, value] : pairs)
        out += (out.empty() ? "" : "&") + name + "=" + value;
    return out;
}

std::string SigV4Signer::UriEncode(std::string_view text, bool keepSlash)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Works on bytes, so a UTF-8 "é" becomes %C3%A9 and a space %20, not "+". The unsigned type
    // keeps c >> 4 within 0 to 15; a negative char would index outside digits. The hex digits must
    // be upper case here, unlike those of Hex.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || (keepSlash && c == '/')) {
            out.push_back(char(c));
        } else {
            out.push_back('%');
            out.push_back(digits[c >> 4]);
            out.push_back(digits[c & 0xF]);
        }
    }
    return out;
}

std::string SigV4Signer::AmzDate(std::chrono::system_clock::time_point time)
{
    std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc {};
    // The time must be UTC, as the closing Z says; local time would shift the hour and, near
    // midnight, the day in the scope.
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

std::string SigV4Signer::SigningKey(std::string_view secret, std::string_view date, std::string_view region,
    std::string_view service)
{
    // Each result is the key of the next step, passed on as raw bytes, not hex. Changing the order
    // or any input gives another key, so a key holds for one day, region and service.
    std::string key = HmacSha256("AWS4" + std::string(secret), date);
    key = HmacSha256(key, region);
    key = HmacSha256(key, service);
    return HmacSha256(key, "aws4_request");
}

std::string SigV4Signer::Sha256Hex(std::string_view data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr);
    return Hex(std::string_view(reinterpret_cast<const char*>(digest), length));
}

std::string SigV4Signer::HmacSha256(std::string_view key, std::string_view data)
{
    return Hmac::Sha256(key, data).value_or(std::string());
}

std::string SigV4Signer::Hex(std::string_view bytes)
{
    // Lower case is required: the digests stand as text inside the signed string and the
    // signature. Byte 0x4D gives "4d".
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 0xF]);
    }
    return out;
}

}
