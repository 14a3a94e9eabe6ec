#pragma once
// Amazon Polly's REST calls: DescribeVoices (GET /v1/voices, paged by NextToken) and SynthesizeSpeech
// (POST /v1/speech). Both block until the answer; run them on a worker thread.

#include "Platform/Aws/AwsClientConfig.h"
#include "Platform/Aws/AwsResult.h"
#include "Platform/Aws/AwsServiceClient.h"
#include "Platform/Aws/PollySpeech.h"
#include "Platform/Aws/PollySynthesisRequest.h"
#include "Platform/Aws/PollyVoicePage.h"

#include <functional>
#include <string>
#include <vector>

namespace Platform::Aws {

class PollyClient {
public:
    using PageGathered = std::function<void(const std::vector<PollyVoice>& voicesSoFar)>;

    explicit PollyClient(AwsClientConfig config);

    // One page of the voice list, without filter; nextToken continues an earlier page.
    AwsResult<PollyVoicePage> DescribeVoices(const std::string& nextToken = {}) const;
    // Every page in turn; after each page onPage (when set) receives all voices gathered so far, so a failure
    // part-way leaves the caller with what arrived. A token seen twice ends the walk, as does a page limit.
    AwsResult<std::vector<PollyVoice>> DescribeAllVoices(const PageGathered& onPage = {}) const;

    AwsResult<PollySpeech> SynthesizeSpeech(const PollySynthesisRequest& request) const;

private:
    AwsServiceClient m_service;
};

}
