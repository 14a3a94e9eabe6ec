#pragma once
// Why an Amazon call failed. For service errors `type` is the service's error name without its namespace
// ("ValidationException") and `message` its message; for other kinds `type` names the kind.

#include "Platform/Aws/AwsErrorKind.h"

#include <string>

namespace Platform::Aws {

struct AwsError {
    AwsErrorKind kind = AwsErrorKind::Connection;
    std::string type;
    std::string message;
    long httpStatus = 0; // 0 when no answer arrived

    // "type: message", for logs and failure texts.
    std::string Describe() const;
};

}
