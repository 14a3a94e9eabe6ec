#pragma once
// Amazon Translate, TranslateText (JSON 1.1). Blocks until the answer; run it on a worker thread.
// An answer without TranslatedText is a failure, never an empty translation.

#include "Platform/Aws/AwsClientConfig.h"
#include "Platform/Aws/AwsResult.h"
#include "Platform/Aws/AwsServiceClient.h"
#include "Platform/Aws/TranslateTextResult.h"

#include <string>

namespace Platform::Aws {

class TranslateClient {
public:
    explicit TranslateClient(AwsClientConfig config);

    AwsResult<TranslateTextResult> TranslateText(const std::string& text, const std::string& sourceLanguageCode,
        const std::string& targetLanguageCode) const;

private:
    AwsServiceClient m_service;
};

}
