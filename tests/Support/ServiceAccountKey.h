#pragma once
// A fresh service-account key for tests: an RSA key made with OpenSSL, written as Google's JSON key file
// (type, client_email, private_key, token_uri) with the mode given.

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <string>

namespace Tests {

inline std::string NewRsaKeyPem()
{
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_RSA_gen(2048), &EVP_PKEY_free);
    std::unique_ptr<BIO, decltype(&BIO_free)> out(BIO_new(BIO_s_mem()), &BIO_free);
    PEM_write_bio_PrivateKey(out.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    const long length = BIO_get_mem_data(out.get(), &data);
    return std::string(data, size_t(length));
}

inline void WriteServiceAccountKey(const std::string& path, const std::string& pem, const std::string& tokenUri,
    mode_t mode = 0600, const std::string& clientEmail = "reader@quilbo-tests.iam.gserviceaccount.com")
{
    nlohmann::json key = {
        { "type", "service_account" },
        { "project_id", "quilbo-tests" },
        { "private_key_id", "0123456789abcdef" },
        { "private_key", pem },
        { "client_email", clientEmail },
        { "token_uri", tokenUri },
    };
    std::ofstream(path) << key.dump(2);
    ::chmod(path.c_str(), mode);
}

}
