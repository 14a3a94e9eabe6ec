/*
 * Writes a key pair to a file and points the service options at it, then builds client
 * configurations that sign with the same pair. A test may still change the options after SetUp,
 * then calls StartService, and only then Config, which needs the server's address.
 */
#pragma once
// quilbo-services with the Amazon stand-ins on, a fresh key pair in an owner-only credentials file, and client
// configurations of the app's own Amazon clients pointed at it.

#include "Platform/Aws/AwsClientConfig.h"
#include "ServiceFixture.h"

#include <sys/stat.h>

#include <fstream>

namespace Tests {

class AwsStandInFixture : public ServiceFixture {
protected:
    static constexpr const char* kKeyId = "AKIAQUILBOSTANDIN001";
    static constexpr const char* kSecret = "c3BpepNatP8ek0NgxqW6CTIvxcW4HEH2owAzrde0";

    void SetUp() override
    {
        ServiceFixture::SetUp();
        credentialsFile = (folder / "aws-credentials").string();
        WriteCredentials(credentialsFile, kKeyId, kSecret, 0600);
        options.awsCredentialsFile = credentialsFile;
    }

    static void WriteCredentials(const std::string& path, const std::string& id, const std::string& secret,
        mode_t mode)
    {
        // The temporary stream closes at the end of this statement, so the text is written before
        // the mode is set.
        std::ofstream(path) << "[default]\naws_access_key_id = " << id << "\naws_secret_access_key = " << secret
                            << "\n";
        ::chmod(path.c_str(), mode);
    }

    Platform::Aws::AwsClientConfig Config(const std::string& secret = kSecret,
        std::chrono::system_clock::duration clockOffset = {}) const
    {
        Platform::Aws::AwsClientConfig config;
        config.endpointUrl = server->BaseUrl();
        // The secret is captured by value because the configuration outlives this call.
        config.credentials = [secret] {
            return std::optional<Platform::Aws::AwsCredentials>({ kKeyId, secret, "" });
        };
        // Evaluated at each call, so an offset of -20 minutes stays 20 minutes behind real time.
        config.clock = [clockOffset] { return std::chrono::system_clock::now() + clockOffset; };
        config.totalTimeout = std::chrono::seconds(120);
        return config;
    }

    std::string credentialsFile;
};

}
