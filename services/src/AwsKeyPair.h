#pragma once
// The one key pair the Amazon stand-ins accept, read from an owner-only credentials file.

#include <string>

namespace QuilboServices {

struct AwsKeyPair {
    std::string accessKeyId;
    std::string secretAccessKey; // never logged or answered

    bool IsComplete() const { return !accessKeyId.empty() && !secretAccessKey.empty(); }
};

}
