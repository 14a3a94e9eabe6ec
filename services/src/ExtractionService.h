#pragma once
// The extraction protocol: a JSON body {"input_file", "input_type", "application_name", "output_type",
// "application_configuration": {"hand_written_mode"}} answered with {"humanized_output_content",
// "global_confidence", "output_languages"}.
//
// "image": the base64 image is recognised. "text": the text is only identified, and comes back as it is with a
// confidence of 1. Handwriting mode is accepted and reads the page as print: there is no handwriting model.
// An image that comes while every recognition slot is taken is answered 503 at once.

#include "Deadline.h"
#include "HttpAnswer.h"

#include <string>

namespace QuilboServices {

class RecognitionSlots;
class TextRecognizer;

class ExtractionService {
public:
    ExtractionService(TextRecognizer& recognizer, RecognitionSlots& slots);

    HttpAnswer Extract(const std::string& body, const Deadline& deadline);

private:
    TextRecognizer& recognizer;
    RecognitionSlots& slots;
};

}
