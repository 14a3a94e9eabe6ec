#pragma once

#include <string>

namespace Platform::Aws {

struct PollySpeech {
    std::string audio; // MP3 bytes, or the speech marks' text
    std::string contentType;
    long requestCharacters = -1; // characters billed, -1 when the answer does not say
};

}
