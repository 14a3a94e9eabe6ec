#pragma once
// One set of Amazon credentials. Holds secrets: never log, show or store any field but the key id's presence.

#include <string>

namespace Platform::Aws {

struct AwsCredentials {
    std::string accessKeyId;
    std::string secretAccessKey;
    std::string sessionToken; // empty for long-lived keys

    bool IsComplete() const { return !accessKeyId.empty() && !secretAccessKey.empty(); }
};

}
