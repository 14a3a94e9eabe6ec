#pragma once
// Keyed message authentication (RFC 2104) over SHA-256. Keys and messages are bytes in std::string; never log them.
//
//   std::optional<std::string> mac = Platform::Hmac::Sha256(key, message);  // 32 raw bytes

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class Hmac {
public:
    // The 32-byte MAC, or nothing when the crypto library fails.
    static std::optional<std::string> Sha256(std::string_view key, std::string_view message);
};

}
