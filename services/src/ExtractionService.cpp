/*
 * Checks a JSON request field by field, then takes one of two routes. Text goes straight to
 * language identification, while an image is decoded from base64, given a recognition slot and
 * passed to the recognizer. Both routes end in the same answer builder and the same last look at
 * the deadline. Cheap checks come first, so a malformed request is refused before it can occupy a
 * slot.
 */
#include "ExtractionService.h"

#include "Base64.h"
#include "JsonText.h"
#include "LanguageIdentifier.h"
#include "RecognitionSlots.h"
#include "TextRecognizer.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace QuilboServices {

namespace {

using Json = nlohmann::ordered_json;

// Returns null for an absent member, which lets callers tell it from one that is present but null.
// The pointer refers into `object` and is valid only as long as that lives.
const Json* Member(const Json& object, const char* name)
{
    auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

// Both routes share this, so the languages are identified from the text that is sent back, be it
// given or recognised.
HttpAnswer Answer(const std::string& text, double confidence)
{
    Json languages = Json::object();
    for (const auto& [code, count] : LanguageIdentifier::Identify(text))
        languages[code] = count;
    Json answer = {
        { "humanized_output_content", text },
        { "global_confidence", confidence },
        { "output_languages", languages },
    };
    return HttpAnswer::Json(answer.dump());
}

HttpAnswer TooLong()
{
    return HttpAnswer::Error(503, "The request took too long");
}

}

ExtractionService::ExtractionService(TextRecognizer& textRecognizer, RecognitionSlots& recognitionSlots)
    : recognizer(textRecognizer)
    , slots(recognitionSlots)
{
}

HttpAnswer ExtractionService::Extract(const std::string& body, const Deadline& deadline)
{
    ParsedJson parsed = JsonText::Parse(body);
    if (parsed.fault != JsonFault::None)
        return HttpAnswer::Error(400, JsonText::Describe(parsed.fault));
    const Json& request = parsed.value;
    if (!request.is_object())
        return HttpAnswer::Error(400, "The body is not a JSON object");

    const Json* inputType = Member(request, "input_type");
    // The type is tested together with the value, so a number or null is refused in the same way
    // as an unknown word.
    if (!inputType || !inputType->is_string() || (*inputType != "image" && *inputType != "text"))
        return HttpAnswer::Error(400, "\"input_type\" must be \"image\" or \"text\"");
    const Json* inputFile = Member(request, "input_file");
    if (!inputFile || !inputFile->is_string())
        return HttpAnswer::Error(400, "\"input_file\" must be a string");
    const Json* applicationName = Member(request, "application_name");
    // An optional field is checked only for its type; its value has no effect on the result.
    if (applicationName && !applicationName->is_string())
        return HttpAnswer::Error(400, "\"application_name\" must be a string");
    const Json* outputType = Member(request, "output_type");
    // Comparing the JSON value itself also refuses other types: a null or a number is unequal to
    // "text".
    if (outputType && *outputType != "text")
        return HttpAnswer::Error(400, "\"output_type\" must be \"text\"");
    const Json* configuration = Member(request, "application_configuration");
    if (configuration && !configuration->is_object())
        return HttpAnswer::Error(400, "\"application_configuration\" must be an object");
    // Looked up only when the configuration exists. The flag is checked but does not alter the
    // recognition below.
    const Json* handWritten = configuration ? Member(*configuration, "hand_written_mode") : nullptr;
    if (handWritten && !handWritten->is_boolean())
        return HttpAnswer::Error(400, "\"hand_written_mode\" must be true or false");

    // A reference avoids copying what may be a large encoded image; it stays valid because
    // `parsed` lives to the end of the call.
    const std::string& input = inputFile->get_ref<const std::string&>();
    if (*inputType == "text") {
        HttpAnswer answer = Answer(input, 1.0);
        // The deadline is read after the answer is built, so time spent identifying languages
        // counts too. A finished answer that comes late is discarded for the 503.
        return deadline.Expired() ? TooLong() : answer;
    }

    auto image = DecodeBase64(input);
    if (!image)
        return HttpAnswer::Error(422, "\"input_file\" is not base64 text");
    // Taken only after decoding, so text that is not base64 gets its 422 even when the service is
    // busy. The slot object stays in scope until the return, through recognition and the building
    // of the answer.
    RecognitionSlots::Slot slot = slots.TryTake();
    if (!slot) {
        std::fprintf(stderr, "quilbo-services: refused a page: every recognition slot is taken\n");
        return HttpAnswer::Error(503, "The service is busy; try again shortly");
    }
    RecognitionOutcome outcome = recognizer.Recognise(*image, deadline);
    // Each failure gets its own status: 422 for bytes that are not a readable image, 413 for too
    // many pixels, 503 for time, 500 for the rest. Only Recognised goes on, so outcome.page is
    // read for a success alone.
    switch (outcome.status) {
    case RecognitionStatus::Undecodable:
        return HttpAnswer::Error(422, "The image could not be decoded");
    case RecognitionStatus::TooLarge:
        return HttpAnswer::Error(413, "The image has too many pixels");
    case RecognitionStatus::TimedOut:
        return TooLong();
    case RecognitionStatus::Failed:
        return HttpAnswer::Error(500, "The image could not be recognised");
    case RecognitionStatus::Recognised:
        break;
    }
    // The log line holds the page's size, script, packs and confidence, but not the recognised
    // text.
    std::fprintf(stderr, "quilbo-services: recognised a page read at %dx%d: script %s, packs %s, confidence %.2f\n",
        outcome.page.width, outcome.page.height,
        outcome.page.script.empty() ? "(none found)" : outcome.page.script.c_str(),
        outcome.page.languagePacks.c_str(), outcome.page.confidence);
    HttpAnswer answer = Answer(outcome.page.text, outcome.page.confidence);
    return deadline.Expired() ? TooLong() : answer;
}

}
