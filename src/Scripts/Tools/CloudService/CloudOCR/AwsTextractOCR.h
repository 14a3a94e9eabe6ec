#pragma once
// Recognition through Amazon Textract: the request runs on a worker thread (bounded by the client's time-outs),
// the answer is put in reading order and turned into text on the main thread. The store gets the text, the line
// and word counts, and a global confidence of 0 ("none": Textract gives no page score this app reads), so the
// previous recognition's confidence never stays with the new text.
//
//   AwsTextractOCR textract;
//   auto done = textract.SendUserContent(jpegBytes);   // faulted when the request failed

#include "Scripts/Tools/BlockSort/HandWrittenMode.h"
#include "Scripts/Tools/CloudService/CloudOCR/Humanizer/AwsTextractContentHumanizer.h"
#include "Scripts/Tools/CloudService/CloudOCR/ICloudOcr.h"
#include "Scripts/Tools/CloudService/Sender/AwsSender.h"

#include <memory>

namespace Corvane::Scripts::Tools::CloudService::CloudOCR {

class AwsTextractOCR final : public ICloudOcr {
public:
    AwsTextractOCR();

    // Reads the "HandWrittenMode" setting when called, on the main thread.
    Engine::Task<void> SendUserContent(std::string contentTexture) override;

    static void SaveResponseToStore(const Platform::Aws::TextractDocument& contentResponse,
        BlockSort::HandWrittenMode handWrittenMode);

    // Shared with the request in flight, which may outlive this object.
    std::shared_ptr<Sender::AwsSender> sender;

private:
    static Engine::Task<void> Recognise(std::shared_ptr<Sender::AwsSender> sender, std::string content,
        BlockSort::HandWrittenMode handWrittenMode);
};

}
