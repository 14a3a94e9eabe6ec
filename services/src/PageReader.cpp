/*
 * Lets a page through to the recognizer if a recognition slot is free, and turns the outcome into
 * a page status. A page that finds no slot is answered Busy at once rather than queued.
 */
#include "PageReader.h"

#include "RecognitionSlots.h"

#include <cstdio>

namespace QuilboServices {

PageReader::PageReader(TextRecognizer& textRecognizer, RecognitionSlots& recognitionSlots)
    : recognizer(textRecognizer)
    , slots(recognitionSlots)
{
}

PageReading PageReader::Read(std::string_view imageBytes, const Deadline& deadline)
{
    PageReading reading;
    // Held in a local until the function returns, so the slot covers the whole recognition.
    RecognitionSlots::Slot slot = slots.TryTake();
    if (!slot) {
        std::fprintf(stderr, "quilbo-services: refused a page: every recognition slot is taken\n");
        reading.status = PageStatus::Busy;
        return reading;
    }
    RecognitionOutcome outcome = recognizer.Recognise(imageBytes, deadline);
    switch (outcome.status) {
    case RecognitionStatus::Undecodable: reading.status = PageStatus::Undecodable; break;
    case RecognitionStatus::TooLarge: reading.status = PageStatus::TooLarge; break;
    case RecognitionStatus::TimedOut: reading.status = PageStatus::TimedOut; break;
    case RecognitionStatus::Failed: reading.status = PageStatus::Failed; break;
    case RecognitionStatus::Recognised: reading.status = PageStatus::Read; break;
    }
    // A page recognised too late counts as timed out; the other failures keep their own status
    // even after the deadline.
    if (reading.status == PageStatus::Read && deadline.Expired())
        reading.status = PageStatus::TimedOut;
    reading.page = std::move(outcome.page);
    return reading;
}

}
