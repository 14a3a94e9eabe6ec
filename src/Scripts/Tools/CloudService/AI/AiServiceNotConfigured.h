#pragma once
// Raised when an agent is asked for whose service has no usable address or no credentials here: nothing was
// sent. The message names the settings to give, never a value.

#include <stdexcept>
#include <string>

namespace Corvane::Scripts::Tools::CloudService::AI {

class AiServiceNotConfigured : public std::runtime_error {
public:
    explicit AiServiceNotConfigured(const std::string& what)
        : std::runtime_error(what)
    {
    }
};

}
