/*
 * One detected language; the score stays 0 when none is given.
 */
#pragma once

#include <string>

namespace Platform::Aws {

struct DominantLanguage {
    std::string languageCode;
    double score = 0;
};

}
