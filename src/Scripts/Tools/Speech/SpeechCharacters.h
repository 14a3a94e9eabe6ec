#pragma once
// Unicode character classes used to compare spoken and displayed words. Text is UTF-8; a malformed sequence counts
// as one U+FFFD, as it would after decoding.

#include <string>
#include <string_view>

namespace Corvane::Scripts::Tools::Speech {

class SpeechCharacters {
public:
    using Predicate = bool (*)(char32_t);

    // Letters, decimal digits, non-spacing marks and connector punctuation, as the regex class \w counts them:
    // spacing marks (most Indic vowel signs) are not word characters.
    static bool IsWordCharacter(char32_t c);
    // Every punctuation (P*) and symbol (S*) category.
    static bool IsPunctuationOrSymbol(char32_t c);
    // Tab, line feed, vertical tab, form feed, carriage return, U+0085 and every separator (Z*), U+3000 among them.
    static bool IsWhiteSpace(char32_t c);

    // The code points of text for which keep holds, in order.
    static std::string Keep(std::string_view text, Predicate keep);
    // The code points of text for which drop does not hold, in order.
    static std::string Drop(std::string_view text, Predicate drop);
    // True for the empty text too.
    static bool IsAll(std::string_view text, Predicate predicate);
};

}
