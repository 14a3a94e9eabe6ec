#pragma once
// The one caller of Amazon Textract, Comprehend and Translate. Not connected yet: every call fails with an error.

#include <string>

namespace Corvane::Scripts::Tools::CloudService::Sender {

class AwsSender {
public:
    virtual ~AwsSender() = default;

    virtual std::string SendToTextract(const std::string& contentToSend);
    virtual std::string SendToComprehend(const std::string& text);
    virtual std::string SendToTranslate(const std::string& sourceLangCode, const std::string& targetLangCode, const std::string& textToTranslate);

    std::string AWSRegion = "eu-central-1";
    // The last Textract answer.
    std::string content;
    std::string lastLanguageDetected;
};

}
