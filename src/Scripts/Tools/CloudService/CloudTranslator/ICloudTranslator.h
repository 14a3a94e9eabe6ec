#pragma once
// Translation of the recognised text.
//
// Contract: StartTranslation returns at once; the request runs on a worker thread and the task completes on the
// main thread, with the store's translatedHumanContent written just before on success. A failure faults the task
// and leaves translatedHumanContent as it was. A result that arrives after its translator is gone is dropped.

#include "Engine/Core/Task.h"

#include <string>

namespace Corvane::Scripts::Tools::CloudService::CloudTranslator {

class ICloudTranslator {
public:
    virtual ~ICloudTranslator() = default;

    virtual Engine::Task<void> StartTranslation(std::string textToTranslate) = 0;
    // The source language the service reported for the last translation.
    virtual std::string GetLastLanguageDetected() = 0;
};

}
