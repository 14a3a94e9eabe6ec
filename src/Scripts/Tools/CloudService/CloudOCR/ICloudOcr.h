#pragma once
// A direct recognition provider: sends one encoded image and, once the answer is in, writes the recognised text
// (and what else the provider gives) into CloudServiceContentStore on the main thread. A failed request faults the
// task and leaves the store as it was.

#include "Engine/Core/Task.h"

#include <string>

namespace Corvane::Scripts::Tools::CloudService::CloudOCR {

class ICloudOcr {
public:
    virtual ~ICloudOcr() = default;

    virtual Engine::Task<void> SendUserContent(std::string contentTexture) = 0;
};

}
