#pragma once
// The extraction service's client: builds the two requests the app sends (an image to recognise, a text whose
// language to identify) and queues them. Both are a PUT of a JSON object to WEBSERVICE_URL() +
// "/services/extract-content/from:file", members in this order: "input_file", "input_type", "application_name",
// "output_type", "application_configuration".
//
// A request the queue merges into a waiting one of the same kind is carried by that request's strategy: the
// sender then points at it, so the caller waits for the answer that will really come.
//
//   auto sender = std::make_shared<WebServiceSender>();
//   sender->IdentifyTextContent(jpegBytes);      ... wait for sender->strategy->ocrFinished

#include "Scripts/Tools/WebService/OcrRequestStrategy.h"
#include "Scripts/Tools/WebService/TextLanguageRequestStrategy.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

class WebServiceSender {
public:
    static constexpr const char* EXTRACT_PATH = "/services/extract-content/from:file";

    WebServiceSender();

    // The extraction service's base address: the configuration's "extractionServiceUrl".
    static std::string WEBSERVICE_URL();

    // Queues the image (JPEG bytes); false when nothing could be queued (the strategy is then finished, no result).
    bool IdentifyTextContent(const std::string& contentToSend);
    // Queues the text; invalid UTF-8 is replaced, never refused.
    bool IdentifyTextLanguage(const std::string& textToSend);

    static nlohmann::ordered_json ImagePayload(const std::string& jpegBytes, bool handWrittenMode);
    static nlohmann::ordered_json TextPayload(const std::string& text);
    // The product name in lower case, as the service knows the app.
    static std::string ApplicationName();

    std::shared_ptr<OcrRequestStrategy> strategy;
    std::shared_ptr<TextLanguageRequestStrategy> languageStrategy;
};
