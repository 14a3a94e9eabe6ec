#pragma once
// The one caller of Amazon Comprehend, Translate and Textract.
//
// Contract:
// - Made on the main thread: it takes the client configuration then ("awsRegion", "awsEndpointUrl" of the
//   configuration, or clientConfigSource when a test set one); each call builds a new client from it and AWSRegion.
// - Every Send* blocks until the answer or the client's connect and total time-outs: call it on a worker thread
//   (RunOnWorker), never on the main thread. One sender serves one call at a time.
// - A failure throws std::runtime_error naming the operation and the service's reason (never a secret); no
//   failure is turned into an empty success.
// - Language codes are the app's: "iw" (Hebrew) goes out as "he", and a "he" that comes back reads "iw".
//
//   auto sender = std::make_shared<AwsSender>();
//   auto request = Engine::RunOnWorker([sender] { return sender->SendToTranslate("fr", "en", "Le chat"); });

#include "Engine/Core/StaticStores.h"
#include "Platform/Aws/AwsClientConfig.h"
#include "Platform/Aws/TextractDocument.h"

#include <cstddef>
#include <functional>
#include <string>

namespace Corvane::Scripts::Tools::CloudService::Sender {

class AwsSender {
public:
    using ClientConfigSource = std::function<Platform::Aws::AwsClientConfig()>;

    // Amazon Translate's limit on one text, in UTF-8 bytes.
    static constexpr size_t kTranslateTextBytes = 10'000;

    AwsSender();
    virtual ~AwsSender() = default;

    // Textract's text detection on an encoded image; the answer's JSON text is kept in `content`. An answer without
    // a Blocks list is a failure.
    virtual Platform::Aws::TextractDocument SendToTextract(const std::string& contentToSend);
    // The code of the first language of the answer; empty when the answer names none or cannot be read.
    virtual std::string SendToComprehend(const std::string& text);
    // The translated text; a text over kTranslateTextBytes is translated in pieces (TextPieces) joined in order,
    // the blanks between them kept as they were. lastLanguageDetected = the source the service reported (for the
    // first piece). An empty or blank text fails without a request.
    virtual std::string SendToTranslate(const std::string& sourceLangCode, const std::string& targetLangCode, const std::string& textToTranslate);

    // Region and endpoint override from the configuration; credentials and time-outs the clients' defaults.
    static Platform::Aws::AwsClientConfig ConfiguredClientConfig();

    // Where new senders take their client configuration instead of the configuration (tests point it at a fake).
    static inline ClientConfigSource clientConfigSource;

    Platform::Aws::AwsClientConfig clientConfig;
    std::string AWSRegion;
    // The last Textract answer.
    std::string content;
    std::string lastLanguageDetected;

private:
    Platform::Aws::AwsClientConfig CallConfig() const;

    static void Reset() { clientConfigSource = nullptr; }
    static inline const bool s_resetRegistered = Engine::StaticStores::Register(&Reset);
};

}
