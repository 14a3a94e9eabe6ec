/*
 * Computes the MAC with one OpenSSL call into a stack buffer and returns its raw bytes.
 */
#include "Platform/Crypto/Hmac.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace Platform {

std::optional<std::string> Hmac::Sha256(std::string_view key, std::string_view message)
{
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
            message.size(), mac, &length))
        return std::nullopt;
    // The explicit length keeps zero bytes that occur inside the MAC.
    return std::string(reinterpret_cast<const char*>(mac), length);
}

}
