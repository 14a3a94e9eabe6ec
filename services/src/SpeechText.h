#pragma once
// A synthesis request's text made ready for the synthesiser: the words to speak as plain UTF-8, split where the
// speaking rate changes, with every character's place in the request's text, so that marks can name byte offsets
// into what was sent (Polly's marks count in the sent text, SSML tags included).
//
// SSML: <speak> must hold everything; <prosody rate="..."> (x-slow .. x-fast, or 20% .. 200%), <break>, <p> and
// <s> are understood, entities decoded; any other tag, or a text that is not well formed, is a fault.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace QuilboServices {

enum class SpeechTextType { Text, Ssml };

struct SpeechCharacter {
    char32_t codePoint = 0;
    std::size_t byteStart = 0; // in the request's text
    std::size_t byteEnd = 0;   // one past; equal to byteStart for a separator the markup stands for
};

struct SpeechRun {
    std::string text;          // UTF-8, spoken at one rate
    int wordsPerMinute = 175;
    std::size_t firstCharacter = 0; // index of its first character in SpeechText::characters
};

struct SpeechText {
    std::vector<SpeechRun> runs;
    std::vector<SpeechCharacter> characters; // all runs' characters in order
    std::size_t billedCharacters = 0;        // characters of speech, markup not counted
    std::string fault;                       // empty when the text could be read

    static SpeechText Read(std::string_view input, SpeechTextType type);
};

}
