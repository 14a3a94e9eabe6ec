/*
 * Recomputes a request's signature from what the fake server recorded and compares it with the one
 * in the Authorization header. Verify takes that header apart first and refuses early on a
 * malformed field, an unknown key id, a wrong scope, a bad date or a required header left
 * unsigned. It then builds the canonical request, the string to sign and the derived key, each
 * feeding the next step up to the final comparison. The helpers keep no state between calls, and
 * the first failed check decides the error type and reason.
 */
#include "Support/AwsSignatureCheck.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <vector>

namespace Tests {

namespace {

// Gives the 32 raw digest bytes, not text, because Hmac feeds them back in as key and data;
// callers apply ToHex where the algorithm wants hex.
std::string Digest(const std::string& data)
{
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(data.data(), data.size(), out, &size, EVP_sha256(), nullptr);
    return std::string(reinterpret_cast<char*>(out), size);
}

std::string ToHex(const std::string& bytes)
{
    std::ostringstream out;
    // Reading each byte as unsigned keeps the index in range: 0xAF gives 'a' then 'f', while a
    // negative char would index before the digits.
    for (unsigned char c : bytes) {
        const char* digits = "0123456789abcdef";
        out << digits[c / 16] << digits[c % 16];
    }
    return out.str();
}

// RFC 3986 unreserved characters stay; everything else is %XX with upper-case hex.
std::string Escape(const std::string& text, bool slashToo)
{
    std::string out;
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
            || c == '.' || c == '~' || (slashToo && c == '/');
        if (plain) {
            out += char(c);
        } else {
            // Holds the percent sign, two digits and the terminator, so a space becomes "%20".
            char buffer[4];
            std::snprintf(buffer, sizeof buffer, "%%%02X", c);
            out += buffer;
        }
    }
    return out;
}

// Trims both ends and shrinks each inner run of whitespace to one space, so "  a   b " gives "a
// b". Canonical header values need this form, and it also drops the blank after each comma of the
// Authorization header.
std::string Collapse(const std::string& value)
{
    std::istringstream words(value);
    std::string word, out;
    while (words >> word)
        out += (out.empty() ? "" : " ") + word;
    return out;
}

std::string LowerCase(std::string text)
{
    for (auto& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Keeps empty parts in the middle but gives none after a final separator: "a//b" has three parts,
// "a/" one and an empty text none.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    return parts;
}

AwsSignatureVerdict Refuse(const std::string& type, const std::string& reason) { return { false, type, reason }; }

}

std::string AwsSignatureCheck::Sha256Hex(const std::string& data) { return ToHex(Digest(data)); }

// HMAC-SHA256 built from the plain digest. A key over 64 bytes is hashed first, then the key is
// padded with zeros to the block size, and the outer hash covers the raw inner digest. The result
// is raw bytes, so it can serve directly as the next key.
std::string AwsSignatureCheck::Hmac(const std::string& key, const std::string& data)
{
    const size_t block = 64;
    std::string k = key.size() > block ? Digest(key) : key;
    k.resize(block, '\0');
    std::string inner(block, '\0'), outer(block, '\0');
    for (size_t i = 0; i < block; ++i) {
        inner[i] = char(k[i] ^ 0x36);
        outer[i] = char(k[i] ^ 0x5c);
    }
    return Digest(outer + Digest(inner + data));
}

AwsSignatureVerdict AwsSignatureCheck::Verify(const RecordedRequest& request, const AwsTestKeys& keys,
    const std::string& region, const std::string& service)
{
    const std::string authorization = request.Header("Authorization");
    if (authorization.empty())
        return Refuse("MissingAuthenticationTokenException", "Missing Authentication Token");
    const std::string prefix = "AWS4-HMAC-SHA256 ";
    if (authorization.compare(0, prefix.size(), prefix) != 0)
        return Refuse("IncompleteSignatureException", "unknown signing algorithm");

    std::map<std::string, std::string> fields;
    for (auto& part : Split(authorization.substr(prefix.size()), ',')) {
        std::string item = Collapse(part);
        // Only the first '=' separates name from value; a part without one is skipped and shows up
        // below as a missing field.
        auto equals = item.find('=');
        if (equals != std::string::npos)
            fields[item.substr(0, equals)] = item.substr(equals + 1);
    }
    // Indexing the map yields an empty string for an absent field, so absent and empty ones are
    // refused alike. The credential's five parts are key id, date, region, service and the fixed
    // ending.
    auto scope = Split(fields["Credential"], '/');
    if (scope.size() != 5 || fields["SignedHeaders"].empty() || fields["Signature"].empty())
        return Refuse("IncompleteSignatureException", "Authorization lacks Credential, SignedHeaders or Signature");
    if (scope[0] != keys.accessKeyId)
        return Refuse("UnrecognizedClientException", "The security token included in the request is invalid.");
    if (scope[2] != region || scope[3] != service || scope[4] != "aws4_request")
        return Refuse("InvalidSignatureException", "Credential should be scoped to " + region + "/" + service);

    const std::string amzDate = request.Header("X-Amz-Date");
    // With "20150830T123600Z", 16 characters long, the first eight must equal the scope's date
    // "20150830". Nothing is compared with the current time, so a client on a fixed clock passes.
    if (amzDate.size() != 16 || amzDate.substr(0, 8) != scope[1])
        return Refuse("InvalidSignatureException", "X-Amz-Date is missing or disagrees with the credential date");

    auto signedNames = Split(fields["SignedHeaders"], ';');
    // Names are compared exactly as listed, so the client has to list them in lower case.
    auto isSigned = [&](const std::string& name) {
        return std::find(signedNames.begin(), signedNames.end(), name) != signedNames.end();
    };
    if (!isSigned("host") || !isSigned("x-amz-date"))
        return Refuse("InvalidSignatureException", "host and x-amz-date must be signed");
    if (!keys.sessionToken.empty()
        && (request.Header("X-Amz-Security-Token") != keys.sessionToken || !isSigned("x-amz-security-token")))
        return Refuse("UnrecognizedClientException", "The security token included in the request is invalid.");

    std::string headerBlock;
    // Header lines follow the order of the SignedHeaders list. A header sent more than once
    // becomes one line, its values joined by commas: "a" and "b" under x-n give "x-n:a,b".
    for (auto& name : signedNames) {
        std::string joined;
        bool found = false;
        for (auto& [key, value] : request.headers) {
            if (LowerCase(key) != name)
                continue;
            joined += (found ? "," : "") + Collapse(value);
            found = true;
        }
        if (!found)
            return Refuse("InvalidSignatureException", "signed header " + name + " is not in the request");
        headerBlock += name + ":" + joined + "\n";
    }

    std::vector<std::pair<std::string, std::string>> query;
    if (!request.query.empty()) {
        for (auto& pair : Split(request.query, '&')) {
            auto equals = pair.find('=');
            // LoopbackServer records parameters already decoded, so they are encoded again here. A
            // parameter without '=' counts as having an empty value: "list" becomes "list=".
            query.emplace_back(Escape(pair.substr(0, equals), false),
                equals == std::string::npos ? "" : Escape(pair.substr(equals + 1), false));
        }
    }
    // Sorting comes after escaping because the algorithm orders the encoded names, and equal names
    // by value.
    std::sort(query.begin(), query.end());
    std::string queryText;
    for (auto& [name, value] : query)
        queryText += (queryText.empty() ? "" : "&") + name + "=" + value;

    // The header block already ends with a line feed, so the next one makes the empty line the
    // canonical form requires before the signed names.
    const std::string canonical = request.method + "\n" + Escape(request.path, true) + "\n" + queryText + "\n"
        + headerBlock + "\n" + fields["SignedHeaders"] + "\n" + Sha256Hex(request.body);
    const std::string toSign = "AWS4-HMAC-SHA256\n" + amzDate + "\n" + scope[1] + "/" + scope[2] + "/" + scope[3]
        + "/aws4_request\n" + Sha256Hex(canonical);
    // Each raw HMAC becomes the key for the next step: date, region, service, then the fixed
    // ending. Changing the order gives a different key and every signature would be refused.
    std::string key = Hmac("AWS4" + keys.secretAccessKey, scope[1]);
    for (const std::string& step : { scope[2], scope[3], std::string("aws4_request") })
        key = Hmac(key, step);
    // ToHex writes lower case, so the same signature in upper-case hex does not match.
    if (ToHex(Hmac(key, toSign)) != fields["Signature"])
        return Refuse("InvalidSignatureException",
            "The request signature we calculated does not match the signature you provided.");
    return { true, "", "" };
}

}
