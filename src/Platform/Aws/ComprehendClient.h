#pragma once
// Amazon Comprehend, DetectDominantLanguage (JSON 1.1). Blocks until the answer; run it on a worker thread.
// The languages come in the service's order (most likely first); an empty list is a valid answer.

#include "Platform/Aws/AwsClientConfig.h"
#include "Platform/Aws/AwsResult.h"
#include "Platform/Aws/AwsServiceClient.h"
#include "Platform/Aws/DominantLanguage.h"

#include <string>
#include <vector>

namespace Platform::Aws {

class ComprehendClient {
public:
    explicit ComprehendClient(AwsClientConfig config);

    AwsResult<std::vector<DominantLanguage>> DetectDominantLanguage(const std::string& text) const;

private:
    AwsServiceClient m_service;
};

}
