#pragma once
// Google's OAuth token endpoint for service accounts, as far as the Cloud Vision stand-in needs it: a form POST of
// grant_type=urn:ietf:params:oauth:grant-type:jwt-bearer and an assertion, a JWT signed RS256 with the private key
// of the one service-account key file the service was started with (`--google-credentials`). The assertion must
// name that account as its issuer, the cloud-vision (or cloud-platform) scope, an audience ending in "/token", and
// be issued within five minutes of now for at most an hour. The answer is Google's {"access_token", "expires_in",
// "token_type": "Bearer"}; refusals are 400 {"error", "error_description"} as Google words them.
//
// Without a key file every assertion is refused. Tokens live an hour, in memory only. Thread-safe.

#include "HttpAnswer.h"

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace QuilboServices {

class GoogleTokenService {
public:
    // Nothing, and `error` says why, when the file is not an owner-only service-account key with an RSA key.
    static std::unique_ptr<GoogleTokenService> Load(const std::string& keyFile, std::string& error);
    // Refuses every assertion.
    GoogleTokenService();
    ~GoogleTokenService();

    HttpAnswer Token(const std::string& formBody, std::chrono::system_clock::time_point now);
    // Whether an Authorization header carries a token this service issued that has not expired.
    bool Authorises(const std::string& authorization, std::chrono::system_clock::time_point now);

private:
    struct Key;
    std::unique_ptr<Key> key;
    std::mutex mutex;
    std::map<std::string, std::chrono::system_clock::time_point> tokens; // token -> expiry
};

}
