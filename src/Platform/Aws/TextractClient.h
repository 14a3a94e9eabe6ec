#pragma once
// Amazon Textract, DetectDocumentText (JSON 1.1) on an encoded image given as bytes. Blocks until the answer; run
// it on a worker thread.

#include "Platform/Aws/AwsClientConfig.h"
#include "Platform/Aws/AwsResult.h"
#include "Platform/Aws/AwsServiceClient.h"
#include "Platform/Aws/TextractDocument.h"

#include <string>

namespace Platform::Aws {

class TextractClient {
public:
    explicit TextractClient(AwsClientConfig config);

    AwsResult<TextractDocument> DetectDocumentText(const std::string& documentBytes) const;

private:
    AwsServiceClient m_service;
};

}
