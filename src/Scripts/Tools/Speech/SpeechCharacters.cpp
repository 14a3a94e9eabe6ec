#include "Scripts/Tools/Speech/SpeechCharacters.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace Corvane::Scripts::Tools::Speech {

namespace {

constexpr char32_t Replacement = 0xFFFD;

// Calls visit(codePoint, bytes) for each code point of text, and stops when visit returns false.
template<typename Visit>
bool ForEachCodePoint(std::string_view text, Visit visit)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t index = 0;
    while (index < length) {
        const int32_t start = index;
        UChar32 c = 0;
        U8_NEXT(bytes, index, length, c);
        const char32_t codePoint = c < 0 ? Replacement : static_cast<char32_t>(c);
        if (!visit(codePoint, text.substr(static_cast<size_t>(start), static_cast<size_t>(index - start))))
            return false;
    }
    return true;
}

std::string Filter(std::string_view text, SpeechCharacters::Predicate predicate, bool keepWhenTrue)
{
    std::string out;
    out.reserve(text.size());
    ForEachCodePoint(text, [&](char32_t c, std::string_view bytes) {
        if (predicate(c) == keepWhenTrue)
            out.append(c == Replacement && bytes != "\xEF\xBF\xBD" ? "\xEF\xBF\xBD" : bytes);
        return true;
    });
    return out;
}

}

bool SpeechCharacters::IsWordCharacter(char32_t c)
{
    const auto mask = U_GET_GC_MASK(static_cast<UChar32>(c));
    return (mask & (U_GC_L_MASK | U_GC_ND_MASK | U_GC_MN_MASK | U_GC_PC_MASK)) != 0;
}

bool SpeechCharacters::IsPunctuationOrSymbol(char32_t c)
{
    const auto mask = U_GET_GC_MASK(static_cast<UChar32>(c));
    return (mask & (U_GC_P_MASK | U_GC_S_MASK)) != 0;
}

bool SpeechCharacters::IsWhiteSpace(char32_t c)
{
    if ((c >= 0x09 && c <= 0x0D) || c == 0x85)
        return true;
    return (U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_Z_MASK) != 0;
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
    return ForEachCodePoint(text, [&](char32_t c, std::string_view) { return predicate(c); });
}

}
