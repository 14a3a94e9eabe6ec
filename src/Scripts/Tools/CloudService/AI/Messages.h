#pragma once
// One chat message of a Mistral request body.

#include <string>

namespace Corvane::Scripts::Tools::CloudService::AI {

struct Messages {
    std::string role;
    std::string content;
};

}
