#pragma once
// Translation with Amazon Translate.

#include "Scripts/Tools/CloudService/CloudTranslator/ICloudTranslator.h"
#include "Scripts/Tools/CloudService/Sender/AwsSender.h"

namespace Corvane::Scripts::Tools::CloudService::CloudTranslator {

class AwsTranslate final : public ICloudTranslator {
public:
    // Not connected yet: the task fails, the store's translation keeps its value.
    Engine::Task<void> StartTranslation(std::string textToTranslate) override;
    std::string GetLastLanguageDetected() override { return sender.lastLanguageDetected; }

    Sender::AwsSender sender;
};

}
