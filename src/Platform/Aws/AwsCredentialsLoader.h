#pragma once
// Where credentials come from: the environment (AWS_ACCESS_KEY_ID, AWS_SECRET_ACCESS_KEY, AWS_SESSION_TOKEN) first,
// else the shared credentials file (AWS_SHARED_CREDENTIALS_FILE, or ~/.aws/credentials; profile AWS_PROFILE or
// "default"). A file that anyone but its owner may read or write, or a symbolic link, is refused. Nothing is
// cached: each call reads afresh, so rotated keys are picked up. Reasons for a refusal are logged; no secret ever is.

#include "Platform/Aws/AwsCredentials.h"

#include <optional>
#include <string>

namespace Platform::Aws {

class AwsCredentialsLoader {
public:
    static std::optional<AwsCredentials> FromEnvironment();
    static std::optional<AwsCredentials> FromFile(const std::string& path, const std::string& profile);
    static std::optional<AwsCredentials> Resolve();

    // AWS_SHARED_CREDENTIALS_FILE, else $HOME/.aws/credentials; empty when neither is known.
    static std::string DefaultFilePath();
    static std::string DefaultProfile();
};

}
