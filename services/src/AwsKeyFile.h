#pragma once
// Reads the Amazon stand-ins' key pair from a credentials file in the shared credentials form, so the same file
// serves the app through AWS_SHARED_CREDENTIALS_FILE:
//
//   [default]
//   aws_access_key_id = AKIA...
//   aws_secret_access_key = ...
//
// The file is refused when it is a symbolic link, is not owned by this user, or group or others have any access:
// a secret readable by others is no secret. Errors name the file and the fault, never the secret.

#include "AwsKeyPair.h"

#include <optional>
#include <string>

namespace QuilboServices {

class AwsKeyFile {
public:
    static std::optional<AwsKeyPair> Load(const std::string& path, std::string& error);
    // The [default] profile of a credentials file's text.
    static std::optional<AwsKeyPair> Parse(const std::string& text);
};

}
