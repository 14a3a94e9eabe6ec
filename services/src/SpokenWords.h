#pragma once
// The words of a synthesis and when each is heard. espeak-ng reports no word for some words it runs into their
// neighbours ("on the", "l'élève"), and Polly marks every word, so the words are taken from the text (between
// spaces and CJK punctuation, without the punctuation at their ends) and timed by the synthesiser's word events;
// a word no event names gets a time between its neighbours', in proportion to its letters, so it is marked
// neither before the word ahead of it nor after the one behind it.

#include "SpeechText.h"
#include "SynthesizedSpeech.h"

#include <cstddef>
#include <vector>

namespace QuilboServices {

struct SpokenWord {
    std::size_t first = 0; // characters of SpeechText, inclusive
    std::size_t last = 0;
    int milliseconds = 0;  // into the synthesised samples
};

class SpokenWords {
public:
    static std::vector<SpokenWord> Find(const SpeechText& text, const SynthesizedSpeech& speech);
};

}
