/*
 * Checks the AWS Signature Version 4 of a request by computing the signature again from the
 * request and the known secret, and comparing the two. Verify first takes the Authorization header
 * apart and refuses a wrong form, key, scope, date or set of signed headers, each with its own
 * error type. It then has CanonicalRequest write the request in the one form both sides must agree
 * on, hashes that and signs the hash with a key derived in steps. The caller passes the current
 * time, and nothing is kept between calls but the key pair.
 */
#include "SignatureV4Check.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <map>
#include <vector>

namespace QuilboServices {

namespace {

constexpr std::string_view kAlgorithm = "AWS4-HMAC-SHA256";

SignatureVerdict Refuse(std::string type, std::string message) { return { false, std::move(type), std::move(message) }; }

std::string Lower(std::string text)
{
    // The parameter is an unsigned char because tolower is undefined for negative values other
    // than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Two lower-case digits a byte, high half first: 0x4F gives "4f". Hashes and signatures are
// compared as text, so the case matters.
std::string Hex(std::string_view bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 0xF]);
    }
    return out;
}

// Trimmed, with inner runs of white space as one space.
std::string HeaderValue(std::string_view value)
{
    std::string out;
    bool space = false;
    for (char c : value) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            // Only notes the space; it is written when another character follows. Leading space is
            // dropped because out is still empty, trailing space because nothing follows: "  a \t
            // b " gives "a b".
            space = !out.empty();
            continue;
        }
        if (space)
            out.push_back(' ');
        space = false;
        out.push_back(c);
    }
    return out;
}

// Keeps empty parts, so the number of separators can be relied on: "a//b" gives "a", "" and "b",
// "a/" gives "a" and "", and an empty text gives one empty part.
std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos)
            end = text.size();
        parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Resolves the dot segments and drops empty ones before encoding: "/a/./b/../c/" gives "/a/c/". A
// ".." at the root has no effect. Each segment is encoded by itself, because UriEncode would turn
// the slashes between them into "%2F".
std::string CanonicalUri(std::string_view path)
{
    std::vector<std::string> segments;
    for (const std::string& segment : Split(path, '/')) {
        if (segment == "..") {
            if (!segments.empty())
                segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
    }
    std::string out;
    for (const std::string& segment : segments)
        out += "/" + SignatureV4Check::UriEncode(segment);
    if (out.empty())
        return "/";
    if (path.ends_with('/'))
        out += "/";
    return out;
}

std::optional<std::chrono::system_clock::time_point> ParseAmzDate(const std::string& text)
{
    // The form is eight digits, T, six digits and Z. With this and the digit test below, stoi
    // cannot throw.
    if (text.size() != 16 || text[8] != 'T' || text[15] != 'Z')
        return std::nullopt;
    for (std::size_t i = 0; i < 15; ++i) {
        if (i != 8 && !std::isdigit(static_cast<unsigned char>(text[i])))
            return std::nullopt;
    }
    std::tm utc {};
    // A tm counts years from 1900 and months from 0, so year 2000 becomes 100 and month 01 becomes
    // 0.
    utc.tm_year = std::stoi(text.substr(0, 4)) - 1900;
    utc.tm_mon = std::stoi(text.substr(4, 2)) - 1;
    utc.tm_mday = std::stoi(text.substr(6, 2));
    utc.tm_hour = std::stoi(text.substr(9, 2));
    utc.tm_min = std::stoi(text.substr(11, 2));
    utc.tm_sec = std::stoi(text.substr(13, 2));
    // timegm reads the fields as UTC; mktime would shift them by the machine's time zone.
    return std::chrono::system_clock::from_time_t(timegm(&utc));
}

// Writes a time in the form ParseAmzDate reads, for the messages about expired or early
// signatures.
std::string AmzDate(std::chrono::system_clock::time_point time)
{
    std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc {};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

bool IsPlainRegion(const std::string& region)
{
    // The empty test must come first, as front and back need a character. "eu-west-1" passes;
    // "EU-west-1" and "west-" do not.
    return !region.empty() && region.front() != '-' && region.back() != '-'
        && std::all_of(region.begin(), region.end(),
            [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
}

struct Authorization {
    std::string credential;
    std::string signedHeaders;
    std::string signature;
};

// Reads "Credential=..., SignedHeaders=..., Signature=..." in any order. Each part is cut at its
// first equals sign, unknown names are skipped and the last of a repeated name counts. A part
// without an equals sign, or a missing or empty field, gives nothing.
std::optional<Authorization> ParseAuthorization(std::string_view value)
{
    Authorization parsed;
    for (std::string part : Split(value, ',')) {
        part = HeaderValue(part);
        std::size_t equals = part.find('=');
        if (equals == std::string::npos)
            return std::nullopt;
        std::string name = part.substr(0, equals);
        std::string field = part.substr(equals + 1);
        if (name == "Credential")
            parsed.credential = field;
        else if (name == "SignedHeaders")
            parsed.signedHeaders = field;
        else if (name == "Signature")
            parsed.signature = field;
    }
    if (parsed.credential.empty() || parsed.signedHeaders.empty() || parsed.signature.empty())
        return std::nullopt;
    return parsed;
}

}

SignatureV4Check::SignatureV4Check(std::optional<AwsKeyPair> keyPair)
    : keys(std::move(keyPair))
{
}

// Keeps letters, digits and "-._~" and writes other bytes as a percent sign and two upper-case
// digits: a space becomes "%20" and a slash "%2F". Text beyond ASCII is encoded byte by byte.
std::string SignatureV4Check::UriEncode(std::string_view text)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(digits[c >> 4]);
            out.push_back(digits[c & 0xF]);
        }
    }
    return out;
}

std::string SignatureV4Check::Sha256Hex(std::string_view data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr);
    return Hex(std::string_view(reinterpret_cast<const char*>(digest), length));
}

// Returns the raw 32 bytes, not hex digits, because Verify uses the result as the key of the next
// step.
std::string SignatureV4Check::HmacSha256(std::string_view key, std::string_view data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
        data.size(), digest, &length);
    return std::string(reinterpret_cast<const char*>(digest), length);
}

std::string SignatureV4Check::CanonicalRequest(const SignedRequest& request, const std::string& signedHeaders)
{
    // Keyed by lower-case name, as the signed list is. A repeated header becomes one value, joined
    // by commas in the order given.
    std::map<std::string, std::string> headers;
    for (const auto& [name, value] : request.headers) {
        auto [it, inserted] = headers.try_emplace(Lower(name), HeaderValue(value));
        if (!inserted)
            it->second += "," + HeaderValue(value);
    }
    std::string canonicalHeaders;
    // Follows the order of the client's list, which also goes into the text below. Verify has
    // already made sure that each name is present, so the lookup adds no empty header.
    for (const std::string& name : Split(signedHeaders, ';'))
        canonicalHeaders += name + ":" + headers[name] + "\n";

    std::vector<std::pair<std::string, std::string>> query;
    for (const auto& [name, value] : request.query)
        query.emplace_back(UriEncode(name), UriEncode(value));
    // Sorted after encoding, because encoding changes the order: "[" comes after "A", but "%5B"
    // comes before it. Equal names are ordered by value.
    std::sort(query.begin(), query.end());
    std::string canonicalQuery;
    for (const auto& [name, value] : query)
        canonicalQuery += (canonicalQuery.empty() ? "" : "&") + name + "=" + value;

    // The header block already ends in a line break, so the one after it leaves the blank line the
    // format asks for. An empty body still contributes its hash.
    return request.method + "\n" + CanonicalUri(request.path) + "\n" + canonicalQuery + "\n" + canonicalHeaders
        + "\n" + signedHeaders + "\n" + Sha256Hex(request.body);
}

// The verdict names the first rule the request breaks. The order matters to the code as well:
// later steps use the parts, the keys and the date that earlier ones have checked.
SignatureVerdict SignatureV4Check::Verify(const SignedRequest& request, const std::string& service,
    std::chrono::system_clock::time_point now) const
{
    std::string authorization;
    std::string amzDate;
    std::vector<std::string> present;
    for (const auto& [name, value] : request.headers) {
        std::string lower = Lower(name);
        present.push_back(lower);
        if (lower == "authorization")
            authorization = value;
        else if (lower == "x-amz-date")
            amzDate = value;
    }
    if (authorization.empty())
        return Refuse("MissingAuthenticationTokenException", "Missing Authentication Token");
    if (!authorization.starts_with(std::string(kAlgorithm) + " "))
        return Refuse("IncompleteSignatureException", "Only AWS4-HMAC-SHA256 signatures are accepted.");
    // Skips the 16 characters of the algorithm name and the space after it.
    auto parsed = ParseAuthorization(std::string_view(authorization).substr(kAlgorithm.size() + 1));
    if (!parsed)
        return Refuse("IncompleteSignatureException",
            "Authorization header requires 'Credential', 'SignedHeaders' and 'Signature' parameters.");

    // Credential = key id / date / region / service / aws4_request
    std::vector<std::string> scope = Split(parsed->credential, '/');
    // Exactly five parts, so an identifier that holds a slash is refused here. The indexes into
    // scope below rely on this.
    if (scope.size() != 5 || scope[4] != "aws4_request")
        return Refuse("IncompleteSignatureException", "The credential is not of the form KEY/DATE/REGION/SERVICE/aws4_request.");
    // Without a key pair every credential ends here, so keys can be dereferenced when the signing
    // key is derived.
    if (!keys || scope[0] != keys->accessKeyId)
        return Refuse("UnrecognizedClientException", "The security token included in the request is invalid.");
    // The stand-ins' key pair has no session token, so a token is one they never issued.
    if (std::find(present.begin(), present.end(), "x-amz-security-token") != present.end())
        return Refuse("UnrecognizedClientException", "The security token included in the request is invalid.");
    if (!IsPlainRegion(scope[2]) || scope[3] != service)
        return Refuse("InvalidSignatureException", "Credential should be scoped to a valid region and to the service '"
                + service + "'.");

    auto signedAt = ParseAmzDate(amzDate);
    // The signing key is derived from the credential's date, so it must be the day on which the
    // request says it was signed.
    if (!signedAt || amzDate.substr(0, 8) != scope[1])
        return Refuse("IncompleteSignatureException",
            "X-Amz-Date must be given as YYYYMMDDTHHMMSSZ and agree with the credential's date.");
    std::vector<std::string> signedNames = Split(parsed->signedHeaders, ';');
    // A header left out of the list does not affect the signature, so without this rule the host
    // or the time could differ from what the client signed.
    for (const char* needed : { "host", "x-amz-date" }) {
        if (std::find(signedNames.begin(), signedNames.end(), needed) == signedNames.end())
            return Refuse("InvalidSignatureException", std::string("The '") + needed + "' header must be signed.");
    }
    for (const std::string& name : signedNames) {
        if (std::find(present.begin(), present.end(), name) == present.end())
            return Refuse("InvalidSignatureException", "The signed header '" + name + "' is not in the request.");
    }
    // Both limits are inclusive: a request signed exactly kAllowedSkew before or after now passes.
    if (*signedAt < now - kAllowedSkew)
        return Refuse("InvalidSignatureException",
            "Signature expired: " + amzDate + " is now earlier than " + AmzDate(now - kAllowedSkew) + " ("
                + AmzDate(now) + " - 15 min.)");
    if (*signedAt > now + kAllowedSkew)
        return Refuse("InvalidSignatureException",
            "Signature not yet current: " + amzDate + " is still later than " + AmzDate(now + kAllowedSkew) + " ("
                + AmzDate(now) + " + 15 min.)");

    std::string canonical = CanonicalRequest(request, parsed->signedHeaders);
    std::string credentialScope = scope[1] + "/" + scope[2] + "/" + scope[3] + "/aws4_request";
    std::string stringToSign
        = std::string(kAlgorithm) + "\n" + amzDate + "\n" + credentialScope + "\n" + Sha256Hex(canonical);
    // Each result is the key for the next part: date, region, service and the fixed ending. The
    // final key thus fits one day, region and service, and another order would give a different
    // one.
    std::string key = HmacSha256("AWS4" + keys->secretAccessKey, scope[1]);
    key = HmacSha256(key, scope[2]);
    key = HmacSha256(key, scope[3]);
    key = HmacSha256(key, "aws4_request");
    std::string expected = Hex(HmacSha256(key, stringToSign));
    // The sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both.
    // Its time does not depend on where they differ. The expected text is 64 lower-case digits, so
    // a signature in upper case does not match.
    if (expected.size() != parsed->signature.size()
        || CRYPTO_memcmp(expected.data(), parsed->signature.data(), expected.size()) != 0)
        return Refuse("InvalidSignatureException",
            "The request signature we calculated does not match the signature you provided. Check your AWS Secret "
            "Access Key and signing method.");
    return { true, {}, {} };
}

}
