#pragma once
// Aligns the words shown on the page with the word marks of the speech, so that the speaker can tell which
// displayed words are being spoken. Computed once when playback starts; the groups come in reading order, and their
// displayed-word indices and mark indices both ascend from group to group.
//
// Words are compared after escaping the displayed word as the speaker escapes it and stripping punctuation and
// symbols from both sides; a displayed word may take several marks, a mark several displayed words, and a displayed
// word that matches nothing is left without a group.
//
//   WordTextHighlight wth(displayedWords, AWSPollySpeechMark::allSpeechesMark);
//   for (const auto& group : wth.wordsToHighlight) ...

#include "Scripts/Tools/Speech/SpeechMark.h"
#include "Scripts/Tools/SpeechToText/WordSpeechToText.h"

#include <string>
#include <vector>

namespace Corvane::Scripts::Tools::SpeechToText {

class WordTextHighlight {
public:
    // Word lists named for GetSumOfWords.
    static constexpr const char* OCR = "OCR";
    static constexpr const char* POLLY = "POLLY";

    WordTextHighlight(std::vector<std::string> ocrWords, std::vector<Speech::SpeechMark> pollyWords);

    // Walks both lists and returns the groups (also kept in wordsToHighlight).
    std::vector<WordSpeechToText> GetWordsToHighlight() const;

    // The cleaned words of the given indices, concatenated in list order: for type OCR the displayed words, each
    // escaped then stripped; for any other type the marks' values, each stripped. Indices out of range are skipped.
    std::string GetSumOfWords(const std::vector<int>& wordIndexes, const std::string& type) const;

    // Removes every punctuation and symbol character.
    static std::string CleanWordForSpecialChar(const std::string& word);
    // Escapes as the speaker escapes its text: "&", then "<", then ">".
    static std::string CleanWordForPolly(const std::string& word);

    // The displayed words: the shown text split at every single space.
    std::vector<std::string> ocrWords;
    // The word marks.
    std::vector<Speech::SpeechMark> pollyWords;
    // The groups, in reading order.
    std::vector<WordSpeechToText> wordsToHighlight;
};

}
