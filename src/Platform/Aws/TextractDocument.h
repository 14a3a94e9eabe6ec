#pragma once

#include "Platform/Aws/TextractBlock.h"

#include <string>
#include <vector>

namespace Platform::Aws {

struct TextractDocument {
    int pages = 0;
    std::vector<TextractBlock> blocks; // in the answer's order
    std::string modelVersion;
    std::string answer; // the answer's JSON text as received
};

}
