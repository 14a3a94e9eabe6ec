/*
 * Lowercases and trims UTF-8 through ICU's UTF-16 strings, and decodes single code points straight
 * from the bytes.
 */
#include "Engine/Text/UnicodeText.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace Engine {

namespace {

icu::UnicodeString FromUtf8(std::string_view text)
{
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

}

std::string UnicodeText::ToLower(std::string_view text)
{
    std::string out;
    // Without an argument toLower() follows ICU's default locale: under Turkish, "I" becomes "ı".
    FromUtf8(text).toLower().toUTF8String(out);
    return out;
}

std::string UnicodeText::TrimWhiteSpace(std::string_view text)
{
    icu::UnicodeString unicode = FromUtf8(text);
    int32_t begin = 0, end = unicode.length();
    while (begin < end && u_isUWhiteSpace(unicode.char32At(begin)))
        begin = unicode.moveIndex32(begin, 1);
    // end is exclusive, so the test looks one whole code point back, surrogate pairs included.
    while (end > begin && u_isUWhiteSpace(unicode.char32At(unicode.moveIndex32(end, -1))))
        end = unicode.moveIndex32(end, -1);
    std::string out;
    unicode.tempSubStringBetween(begin, end).toUTF8String(out);
    return out;
}

char32_t UnicodeText::NextCodePoint(std::string_view text, size_t& index)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    auto at = static_cast<int32_t>(index);
    UChar32 c = 0;
    // Needs index below text.size(): the first byte is read unchecked. Ill-formed input makes c
    // negative but still advances at, so a caller's loop ends.
    U8_NEXT(bytes, at, length, c);
    index = static_cast<size_t>(at);
    return c < 0 ? ReplacementCharacter : static_cast<char32_t>(c);
}

}
