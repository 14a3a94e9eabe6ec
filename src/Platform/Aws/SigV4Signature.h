#pragma once
// The intermediate texts and the result of one signing, kept so that tests can compare each step.

#include <string>

namespace Platform::Aws {

struct SigV4Signature {
    std::string amzDate;          // 20150830T123600Z
    std::string credentialScope;  // 20150830/us-east-1/service/aws4_request
    std::string canonicalRequest;
    std::string signedHeaders;    // host;x-amz-date
    std::string stringToSign;
    std::string signature;        // lower-case hex
    std::string authorization;    // the Authorization header's value
};

}
