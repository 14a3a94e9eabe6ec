/*
 * Hashes the bytes in one OpenSSL call and spells the digest as two hex digits a byte.
 */
#include "Platform/Crypto/Sha256.h"

#include <openssl/evp.h>

namespace Platform {

std::string Sha256::Hex(std::string_view bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr))
        return {};
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // The high half goes first: 0x3C gives 3 and then c.
        hex.push_back(digits[digest[i] >> 4]);
        hex.push_back(digits[digest[i] & 0x0F]);
    }
    return hex;
}

}
