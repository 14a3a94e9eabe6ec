#pragma once
// How one recognition run ended, as one value: what the result page, the tutorial and the processing page need to
// know of it without reading the result store, which a later answer may already have changed.

#include <cstdint>
#include <string>

namespace Corvane::Scripts::Tools::CloudService {

enum class RecognitionStatus { Recognised, NotRecognised };

struct RecognitionOutcome {
    // The run's number (WebServiceManager::BeginRun); 0 for an outcome fired outside a run.
    uint64_t run = 0;
    RecognitionStatus status = RecognitionStatus::NotRecognised;
    // Empty unless recognised.
    std::string text;
    // The detected source language code; empty unless recognised.
    std::string language;
    // 0 to 1; 0 unless recognised.
    float confidence = 0;
};

}
