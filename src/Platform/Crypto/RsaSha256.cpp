/*
 * Signs a message with OpenSSL: it parses the PEM key, checks that it is RSA and runs a one-shot
 * digest and signature. Smart pointers free the OpenSSL objects on every return path.
 */
#include "Platform/Crypto/RsaSha256.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace Platform {

std::optional<std::string> RsaSha256::Sign(std::string_view privateKeyPem, std::string_view message)
{
    // The BIO reads the caller's bytes in place, so they must stay valid until the key is parsed.
    std::unique_ptr<BIO, decltype(&BIO_free)> pem(BIO_new_mem_buf(privateKeyPem.data(), int(privateKeyPem.size())), &BIO_free);
    if (!pem)
        return std::nullopt;
    // No pass-phrase callback: an enciphered key fails here rather than asking on the terminal.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        PEM_read_bio_PrivateKey(pem.get(), nullptr, [](char*, int, int, void*) { return 0; }, nullptr), &EVP_PKEY_free);
    if (!key || EVP_PKEY_base_id(key.get()) != EVP_PKEY_RSA)
        return std::nullopt;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    size_t length = 0;
    // Without an output buffer, EVP_DigestSign only reports the largest signature size, 256 bytes
    // for a 2048-bit key.
    if (!context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1
        || EVP_DigestSign(context.get(), nullptr, &length,
               reinterpret_cast<const unsigned char*>(message.data()), message.size()) != 1)
        return std::nullopt;
    std::string signature(length, '\0');
    if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
            reinterpret_cast<const unsigned char*>(message.data()), message.size()) != 1)
        return std::nullopt;
    // The second call set `length` to the bytes really written, which may be fewer than reserved.
    signature.resize(length);
    return signature;
}

}
