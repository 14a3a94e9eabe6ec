#pragma once
// Polly's speech marks for a synthesis, one JSON object per line:
//   {"time":370,"type":"word","start":5,"end":9,"value":"chat"}
// time in milliseconds into the audio the same request answers as MP3 (the encoder's lead included); start and
// end are byte offsets into the request's text, markup included, and value is the text between them.
// Words are SpokenWords'; sentence marks span a sentence; viseme marks carry only time and value.

#include "SpeechText.h"
#include "SynthesizedSpeech.h"

#include <string>
#include <string_view>

namespace QuilboServices {

struct SpeechMarkTypes {
    bool words = false;
    bool sentences = false;
    bool visemes = false;
};

class SpeechMarkWriter {
public:
    static std::string Write(std::string_view input, const SpeechText& text, const SynthesizedSpeech& speech,
        SpeechMarkTypes types, int leadMilliseconds);
};

}
