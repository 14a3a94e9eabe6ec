/*
 * Plays an OAuth token endpoint for one service account. Load reads the account's key file, Token
 * checks a signed JWT against that key and issues a random bearer token, and Authorises looks such
 * a token up on later requests. Issued tokens live in a map in memory with their expiry times,
 * guarded by a mutex. The caller supplies the current time to both, so the two must be given the
 * same clock.
 */
#include "GoogleTokenService.h"

#include "Base64.h"
#include "JsonText.h"
#include "OwnerOnlyText.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>

#include <nlohmann/json.hpp>

namespace QuilboServices {

namespace {

using Json = nlohmann::ordered_json;
// Used twice: as the longest span a JWT may claim between iat and exp, and as the lifetime of an
// issued token.
constexpr long kLifetimeSeconds = 3600;
constexpr long kClockSkewSeconds = 300;

// Errors follow the OAuth shape, a code and a description, with status 400.
HttpAnswer Refuse(const std::string& error, const std::string& description)
{
    HttpAnswer answer = HttpAnswer::Json(Json { { "error", error }, { "error_description", description } }.dump());
    answer.status = 400;
    return answer;
}

// Converts the URL alphabet to the standard one for DecodeBase64. Characters that belong only to
// standard base64, and padding, are refused first, as they would otherwise pass unnoticed after
// the conversion.
std::optional<std::string> FromBase64Url(std::string text)
{
    for (char& c : text) {
        if (c == '+' || c == '/' || c == '=')
            return std::nullopt;
        c = c == '-' ? '+' : c == '_' ? '/' : c;
    }
    // The padding left out of a JWT is put back: "TQ" becomes "TQ==". A length such as 5 would
    // need three signs, which the decoder refuses.
    while (text.size() % 4 != 0)
        text += '=';
    return DecodeBase64(text);
}

// An absent field and an empty one both come back as an empty string, so callers cannot tell them
// apart.
std::string FormValue(const std::string& body, const std::string& name)
{
    httplib::Params params;
    httplib::detail::parse_query_text(body, params);
    auto found = params.find(name);
    return found == params.end() ? std::string() : found->second;
}

long Seconds(std::chrono::system_clock::time_point time)
{
    return long(std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count());
}

}

// Keeps the OpenSSL types out of the header. The constructor and destructor are defined below it
// because destroying the key needs the complete type.
struct GoogleTokenService::Key {
    std::string clientEmail;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> rsa { nullptr, &EVP_PKEY_free };

    bool Verifies(const std::string& message, const std::string& signature) const
    {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
        // OpenSSL returns 0 for a wrong signature and may return a negative number for an error,
        // so each result is compared with 1 rather than taken as true.
        return context && EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, rsa.get()) == 1
            && EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                   reinterpret_cast<const unsigned char*>(message.data()), message.size())
            == 1;
    }
};

GoogleTokenService::GoogleTokenService() = default;
GoogleTokenService::~GoogleTokenService() = default;

std::unique_ptr<GoogleTokenService> GoogleTokenService::Load(const std::string& keyFile, std::string& error)
{
    auto text = OwnerOnlyText::Read(keyFile, "the service-account key", error);
    if (!text)
        return nullptr;
    ParsedJson parsed = JsonText::Parse(*text);
    const Json& json = parsed.value;
    // A missing member becomes null through the default and so fails the string test. These checks
    // let the later get calls run without a type error.
    if (parsed.fault != JsonFault::None || !json.is_object() || json.value("type", "") != "service_account"
        || !json.value("client_email", Json()).is_string() || !json.value("private_key", Json()).is_string()) {
        error = "the service-account key " + keyFile + " lacks type \"service_account\", client_email or private_key";
        return nullptr;
    }
    auto service = std::make_unique<GoogleTokenService>();
    service->key = std::make_unique<Key>();
    service->key->clientEmail = json["client_email"].get<std::string>();
    const std::string pem = json["private_key"].get<std::string>();
    // The BIO reads from `pem` without copying it, so the string must outlive it; being declared
    // first, it is destroyed last.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), int(pem.size())), &BIO_free);
    // The callback gives an empty passphrase. Without it OpenSSL would ask for one on the terminal
    // and hold up the start of an unattended service.
    service->key->rsa.reset(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, [](char*, int, int, void*) { return 0; }, nullptr) : nullptr);
    // Other key types are turned away here because Token accepts RS256 alone, which needs RSA.
    if (!service->key->rsa || EVP_PKEY_base_id(service->key->rsa.get()) != EVP_PKEY_RSA) {
        error = "the private key of " + keyFile + " is not an unenciphered PEM RSA key";
        return nullptr;
    }
    return service;
}

HttpAnswer GoogleTokenService::Token(const std::string& formBody, std::chrono::system_clock::time_point now)
{
    const std::string grantType = FormValue(formBody, "grant_type");
    if (grantType != "urn:ietf:params:oauth:grant-type:jwt-bearer")
        return Refuse("unsupported_grant_type", "Invalid grant_type: " + grantType);
    const std::string assertion = FormValue(formBody, "assertion");
    const auto firstDot = assertion.find('.');
    const auto secondDot = firstDot == std::string::npos ? firstDot : assertion.find('.', firstDot + 1);
    // A JWT has exactly three parts, so there must be two dots and no third. When the first is
    // missing, secondDot takes npos too and this one test covers both.
    if (secondDot == std::string::npos || assertion.find('.', secondDot + 1) != std::string::npos)
        return Refuse("invalid_request", "Invalid JWT: Token must be a short-lived token and in a reasonable timeframe");
    auto header = FromBase64Url(assertion.substr(0, firstDot));
    auto claims = FromBase64Url(assertion.substr(firstDot + 1, secondDot - firstDot - 1));
    auto signature = FromBase64Url(assertion.substr(secondDot + 1));
    ParsedJson headerJson = JsonText::Parse(header.value_or(""));
    ParsedJson claimsJson = JsonText::Parse(claims.value_or(""));
    // The signature is raw bytes and has no JSON to parse, so its decoding is tested separately.
    if (!signature || headerJson.fault != JsonFault::None || claimsJson.fault != JsonFault::None
        || !headerJson.value.is_object() || !claimsJson.value.is_object())
        return Refuse("invalid_request", "Invalid JWT: the header, claims or signature cannot be read");
    // The algorithm is fixed here and not chosen by the token, since Verifies checks SHA-256 with
    // RSA whatever the header says.
    if (headerJson.value.value("alg", "") != "RS256")
        return Refuse("invalid_grant", "Invalid JWT Signature.");
    // The signature covers the encoded header and claims with the dot between them, exactly as
    // sent, not their decoded form. A service made without Load has no key and refuses here,
    // before key is used below.
    if (!key || !key->Verifies(assertion.substr(0, secondDot), *signature))
        return Refuse("invalid_grant", "Invalid JWT Signature.");

    const Json& c = claimsJson.value;
    if (c.value("iss", "") != key->clientEmail)
        return Refuse("invalid_grant", "Invalid JWT: the issuer is not the service account");
    const std::string scope = c.value("scope", "");
    // The scope claim may list several scopes in one string, so it is searched; either of the two
    // is enough.
    if (scope.find("https://www.googleapis.com/auth/cloud-vision") == std::string::npos
        && scope.find("https://www.googleapis.com/auth/cloud-platform") == std::string::npos)
        return Refuse("invalid_scope", "Invalid OAuth scope or ID token audience provided.");
    // Only the ending counts, so the host under which the service is reached need not be known
    // here.
    if (!c.value("aud", "").ends_with("/token"))
        return Refuse("invalid_grant", "Invalid JWT: the audience is not a token endpoint");
    const Json iat = c.value("iat", Json());
    const Json exp = c.value("exp", Json());
    const long nowSeconds = Seconds(now);
    // With now at 10000, iat may be as late as 10300 and exp as early as 9700, which allows for
    // clocks that differ. The span between them gets no such allowance: 3600 passes, 3601 does
    // not.
    if (!iat.is_number_integer() || !exp.is_number_integer() || iat.get<long>() > nowSeconds + kClockSkewSeconds
        || exp.get<long>() < nowSeconds - kClockSkewSeconds || exp.get<long>() - iat.get<long>() > kLifetimeSeconds)
        return Refuse("invalid_grant", "Invalid JWT: Token must be a short-lived token (60 minutes) and in a reasonable "
                                       "timeframe. Check your iat and exp values in the JWT claim.");

    unsigned char random[32];
    if (RAND_bytes(random, sizeof random) != 1)
        return HttpAnswer::Error(500, "No token could be made");
    std::string token = "ya29.";
    static const char* hex = "0123456789abcdef";
    // Each byte becomes two hex digits, high half first, so 32 random bytes add 64 characters that
    // can stand in a header as they are.
    for (unsigned char byte : random) {
        token += hex[byte >> 4];
        token += hex[byte & 15];
    }
    {
        std::lock_guard lock(mutex);
        // Expired tokens are cleared whenever a new one is issued, which keeps the map from
        // growing without end. No other step removes them.
        std::erase_if(tokens, [&](const auto& entry) { return entry.second <= now; });
        tokens[token] = now + std::chrono::seconds(kLifetimeSeconds);
    }
    return HttpAnswer::Json(
        Json { { "access_token", token }, { "expires_in", kLifetimeSeconds }, { "token_type", "Bearer" } }.dump());
}

bool GoogleTokenService::Authorises(const std::string& authorization, std::chrono::system_clock::time_point now)
{
    constexpr std::string_view kBearer = "Bearer ";
    if (!authorization.starts_with(kBearer))
        return false;
    std::lock_guard lock(mutex);
    auto found = tokens.find(authorization.substr(kBearer.size()));
    // The expiry is tested here as well, since an expired token stays in the map until the next
    // one is issued. A token expiring exactly now is refused, matching the clearing in Token.
    return found != tokens.end() && found->second > now;
}

}
