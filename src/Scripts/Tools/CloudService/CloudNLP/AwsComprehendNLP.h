#pragma once
// Language identification with Amazon Comprehend (direct mode).
//
// SendTextToAnalyze sends the first kAnalyzedCharacters code points on a worker thread and, back on the main
// thread, stores one language: the detected one when the service languages hold it, else appLanguage (also when
// the answer names no language). A failed request faults the task and leaves the store as it was; a result that
// arrives after this object is gone is dropped.

#include "Scripts/Tools/CloudService/CloudNLP/ICloudNLP.h"
#include "Scripts/Tools/CloudService/Sender/AwsSender.h"

#include <cstddef>
#include <memory>

namespace Corvane::Scripts::Tools::CloudService::CloudNLP {

class AwsComprehendNLP final : public ICloudNLP {
public:
    static constexpr size_t kAnalyzedCharacters = 300;

    AwsComprehendNLP() = default;
    // Results on their way back find this object by its address.
    AwsComprehendNLP(const AwsComprehendNLP&) = delete;
    AwsComprehendNLP& operator=(const AwsComprehendNLP&) = delete;

    Engine::Task<void> SendTextToAnalyze(std::string contentToSend, std::string appLanguage) override;
    // The store's languages = languageDetected.
    void SaveLanguageToStore(const std::vector<std::string>& languageDetected) override;
    void SaveDominantLanguageToStore(const std::string& language);

    // Shared with the worker that runs its request.
    std::shared_ptr<Sender::AwsSender> sender = std::make_shared<Sender::AwsSender>();

private:
    static Engine::Task<void> Analyze(std::shared_ptr<Sender::AwsSender> sender, std::weak_ptr<AwsComprehendNLP*> self,
        std::string text, std::string appLanguage);

    // Read by results on their way back: gone with this object.
    std::shared_ptr<AwsComprehendNLP*> m_self = std::make_shared<AwsComprehendNLP*>(this);
};

}
