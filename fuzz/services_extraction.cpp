// The service's extraction handler fed a request body directly, no socket. Text requests run the language
// identification; image requests decode the base64 and go to the recogniser, which refuses what is no image
// before any recognition starts.

#include "FuzzTarget.h"

#include "ExtractionService.h"
#include "RecognitionSlots.h"
#include "ServiceOptions.h"
#include "TextRecognizer.h"

#include <chrono>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QuilboServices::TextRecognizer recognizer([] {
        QuilboServices::ServiceOptions options;
        options.FillDefaults();
        return options.languageDataFolder;
    }());
    static QuilboServices::RecognitionSlots slots(2);
    static QuilboServices::ExtractionService service(recognizer, slots);
    const std::string body(reinterpret_cast<const char*>(data), size);
    const QuilboServices::Deadline deadline({}, std::chrono::seconds(10));
    (void)service.Extract(body, deadline);
    return 0;
}
