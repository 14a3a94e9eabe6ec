#pragma once
// The direct-recognition requests are not part of this build yet: their tasks fail with a clear message.

#include "Engine/Core/Task.h"

#include <stdexcept>
#include <string>

namespace Corvane::Scripts::Tools::CloudService {

inline Engine::Task<void> DirectModeUnavailable(std::string operation)
{
    throw std::runtime_error(operation + ": direct recognition is not available in this build");
    co_return;
}

}
