#pragma once
// RSASSA-PKCS1-v1_5 signatures over SHA-256 (the JWT algorithm RS256) with a PEM private key. Keys and signatures
// are bytes in std::string; never log them.
//
//   std::optional<std::string> signature = Platform::RsaSha256::Sign(privateKeyPem, headerAndClaims);

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class RsaSha256 {
public:
    // Nothing when the key cannot be read as a PEM RSA private key or the signing fails.
    static std::optional<std::string> Sign(std::string_view privateKeyPem, std::string_view message);
};

}
