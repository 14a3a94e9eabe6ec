#pragma once

#include "Platform/Aws/PollyVoice.h"

#include <string>
#include <vector>

namespace Platform::Aws {

struct PollyVoicePage {
    std::vector<PollyVoice> voices;
    std::string nextToken; // empty on the last page
};

}
