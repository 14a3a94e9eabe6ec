#pragma once
// What the synthesiser made of a SpeechText: mono 16-bit samples and the events heard in them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace QuilboServices {

enum class SpeechEventKind { Word, Sentence, Phoneme };

struct SpeechEvent {
    SpeechEventKind kind = SpeechEventKind::Word;
    int milliseconds = 0;        // from the start of the samples
    std::size_t character = 0;   // index into SpeechText::characters (words, sentences)
    std::size_t length = 0;      // characters (words)
    std::string phoneme;         // the synthesiser's phoneme name (phonemes)
};

struct SynthesizedSpeech {
    std::vector<std::int16_t> samples;
    int sampleRate = 22050;
    std::vector<SpeechEvent> events; // in time order
};

}
