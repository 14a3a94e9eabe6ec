#pragma once
// One aligned group: displayed words and the speech marks spoken for them.

#include <string>
#include <vector>

namespace Corvane::Scripts::Tools::SpeechToText {

struct WordSpeechToText {
    // The spoken word of the group, or the displayed word when one displayed word took several marks.
    std::string word;
    // Indices of the displayed words of the group, ascending.
    std::vector<int> ocrWords;
    // Indices of the group's marks in the mark list, ascending.
    std::vector<int> pollyWords;
    // Milliseconds on the audio's time line: the time of the group's first mark.
    int timer = 0;

    bool operator==(const WordSpeechToText&) const = default;
};

}
