/*
 * Classifies code points and filters UTF-8 text by those classes. Keep, Drop and IsAll share one
 * decoding loop, which hands a visitor each code point together with the bytes it came from, so
 * that filtered text is copied from the source bytes and not encoded again.
 */
#include "Scripts/Tools/Speech/SpeechCharacters.h"

#include "Engine/Text/UnicodeCharacter.h"
#include "Engine/Text/UnicodeText.h"

namespace Corvane::Scripts::Tools::Speech {

namespace {

using Engine::UnicodeCharacter;

constexpr char32_t Replacement = Engine::UnicodeText::ReplacementCharacter;

// Calls visit(codePoint, bytes) for each code point of text, and stops when visit returns false.
template<typename Visit>
bool ForEachCodePoint(std::string_view text, Visit visit)
{
    // NextCodePoint moves index past what it decoded; the bytes between start and index are that
    // code point's own.
    size_t index = 0;
    while (index < text.size()) {
        const size_t start = index;
        const char32_t codePoint = Engine::UnicodeText::NextCodePoint(text, index);
        if (!visit(codePoint, text.substr(start, index - start)))
            return false;
    }
    return true;
}

std::string Filter(std::string_view text, SpeechCharacters::Predicate predicate, bool keepWhenTrue)
{
    std::string out;
    out.reserve(text.size());
    ForEachCodePoint(text, [&](char32_t c, std::string_view bytes) {
        // A malformed sequence that is kept is written as the three bytes of U+FFFD, so the output
        // does not carry the broken bytes on.
        if (predicate(c) == keepWhenTrue)
            out.append(c == Replacement && bytes != "\xEF\xBF\xBD" ? "\xEF\xBF\xBD" : bytes);
        return true;
    });
    return out;
}

}

bool SpeechCharacters::IsWordCharacter(char32_t c)
{
    return UnicodeCharacter::IsLetter(c) || UnicodeCharacter::IsDecimalDigit(c) || UnicodeCharacter::IsNonSpacingMark(c)
        || UnicodeCharacter::IsConnectorPunctuation(c);
}

bool SpeechCharacters::IsPunctuationOrSymbol(char32_t c)
{
    return UnicodeCharacter::IsPunctuation(c) || UnicodeCharacter::IsSymbol(c);
}

bool SpeechCharacters::IsWhiteSpace(char32_t c)
{
    // These are control characters in Unicode, not separators, so the category test below would
    // miss them.
    if ((c >= 0x09 && c <= 0x0D) || c == 0x85)
        return true;
    return UnicodeCharacter::IsSeparator(c);
}

std::string SpeechCharacters::Keep(std::string_view text, Predicate keep)
{
    return Filter(text, keep, true);
}

std::string SpeechCharacters::Drop(std::string_view text, Predicate drop)
{
    return Filter(text, drop, false);
}

bool SpeechCharacters::IsAll(std::string_view text, Predicate predicate)
{
    // Stops at the first code point that fails the predicate.
    return ForEachCodePoint(text, [&](char32_t c, std::string_view) { return predicate(c); });
}

}
