#pragma once
// Translation of the recognised text.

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
