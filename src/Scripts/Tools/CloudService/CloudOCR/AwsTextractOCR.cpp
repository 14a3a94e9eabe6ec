/*
 * Reads the handwriting setting, sends the image from a worker, then converts the answer and fills
 * the content store. The sender is shared and the mode is passed by value, so a request under way
 * needs nothing from the object that started it.
 */
#include "Scripts/Tools/CloudService/CloudOCR/AwsTextractOCR.h"

#include "Scripts/Managers/WebServiceManager.h"
#include "Scripts/Tools/CloudService/CloudServiceContentStore.h"

namespace Corvane::Scripts::Tools::CloudService::CloudOCR {

AwsTextractOCR::AwsTextractOCR()
    : sender(std::make_shared<Sender::AwsSender>())
{
}

Engine::Task<void> AwsTextractOCR::SendUserContent(std::string contentTexture)
{
    // Read before the request starts, so changing the setting while the answer is on its way does
    // not affect this recognition.
    const bool handWritten = Managers::WebServiceManager::ReadBoolSetting("HandWrittenMode");
    return Recognise(sender, std::move(contentTexture),
        handWritten ? BlockSort::HandWrittenMode::On : BlockSort::HandWrittenMode::Off);
}

Engine::Task<void> AwsTextractOCR::Recognise(std::shared_ptr<Sender::AwsSender> sender, std::string content,
    BlockSort::HandWrittenMode handWrittenMode)
{
    auto request = Engine::RunOnWorker([sender, content = std::move(content)] { return sender->SendToTextract(content); });
    // A failed request throws here, so the saving below is never reached.
    const Platform::Aws::TextractDocument answer = co_await request;
    SaveResponseToStore(answer, handWrittenMode);
}

void AwsTextractOCR::SaveResponseToStore(const Platform::Aws::TextractDocument& contentResponse,
    BlockSort::HandWrittenMode handWrittenMode)
{
    // Converted first: an answer the ordering refuses throws here and leaves the store whole.
    std::string text = Humanizer::AwsTextractContentHumanizer::HumanizeContent(contentResponse, handWrittenMode);
    // Line and word counts were already stored by HumanizeContent; only the text and the
    // confidence remain.
    CloudServiceContentStore::SaveToHuminazeContent(text);
    CloudServiceContentStore::SaveGlobalConfidence(0);
}

}
