#pragma once
// One speech mark of the speech service: a word (or viseme) and when it starts.

#include <string>

namespace Corvane::Scripts::Tools::Speech {

struct SpeechMark {
    // Milliseconds: from the start of its packet's audio as read, then on the time line of the whole audio.
    int time = 0;
    // The mark type as the service writes it ("word", "viseme").
    std::string type;
    // The spoken text of the mark.
    std::string value;

    bool operator==(const SpeechMark&) const = default;
};

}
