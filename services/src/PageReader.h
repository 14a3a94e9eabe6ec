#pragma once
// Reads one page for the recognition stand-ins: takes a recognition slot (never waits for one), decodes and
// recognises under the request's deadline, and says plainly why a page was not read.
//
//   PageReader reader(recognizer, slots);
//   PageReading reading = reader.Read(imageBytes, deadline);
//   if (reading.status == PageStatus::Read) use(reading.page.words);

#include "Deadline.h"
#include "TextRecognizer.h"

#include <string_view>

namespace QuilboServices {

class RecognitionSlots;

enum class PageStatus { Read, Busy, Undecodable, TooLarge, TimedOut, Failed };

struct PageReading {
    PageStatus status = PageStatus::Failed;
    RecognisedPage page;
};

class PageReader {
public:
    PageReader(TextRecognizer& recognizer, RecognitionSlots& slots);

    PageReading Read(std::string_view imageBytes, const Deadline& deadline);

private:
    TextRecognizer& recognizer;
    RecognitionSlots& slots;
};

}
