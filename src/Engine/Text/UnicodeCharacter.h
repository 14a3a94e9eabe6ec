#pragma once
// Unicode properties of one code point, after the Unicode Character Database: general category groups and the
// White_Space property. A value outside the code space has none of them.
//
//   UnicodeCharacter::IsLetter(U'é');       // true
//   UnicodeCharacter::IsSeparator(0x3000);  // true: the ideographic space is a space separator (Zs)

namespace Engine {

class UnicodeCharacter {
public:
    // L*: every letter category.
    static bool IsLetter(char32_t c);
    // Nd.
    static bool IsDecimalDigit(char32_t c);
    // Mn; spacing marks (Mc, most Indic vowel signs) are not.
    static bool IsNonSpacingMark(char32_t c);
    // Pc ("_" and its kin).
    static bool IsConnectorPunctuation(char32_t c);
    // P*.
    static bool IsPunctuation(char32_t c);
    // S*.
    static bool IsSymbol(char32_t c);
    // Z*: space, line and paragraph separators.
    static bool IsSeparator(char32_t c);
    // The White_Space property: the separators, tab to carriage return, U+0085 and a few more.
    static bool IsWhiteSpace(char32_t c);
};

}
