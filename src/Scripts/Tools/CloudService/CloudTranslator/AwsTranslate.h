#pragma once
// Translation with Amazon Translate, from the store's sourceLanguage ("N/A" read as "en") into its targetLanguage.

#include "Scripts/Tools/CloudService/CloudTranslator/ICloudTranslator.h"
#include "Scripts/Tools/CloudService/Sender/AwsSender.h"

#include <memory>

namespace Corvane::Scripts::Tools::CloudService::CloudTranslator {

class AwsTranslate final : public ICloudTranslator {
public:
    Engine::Task<void> StartTranslation(std::string textToTranslate) override;
    std::string GetLastLanguageDetected() override { return sender->lastLanguageDetected; }

    // Shared with the worker that runs its request.
    std::shared_ptr<Sender::AwsSender> sender = std::make_shared<Sender::AwsSender>();

private:
    // Read by results on their way back: gone with the translator.
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

}
