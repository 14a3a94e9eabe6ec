#pragma once
// Whole-text Unicode operations on UTF-8 (full case mapping, trimming) and a decoder that reads a malformed
// sequence the way ICU does: its longest valid-looking start counts as one U+FFFD, so "\xE2\x82A" is U+FFFD, "A".
// Utf8::Decode, which reads each such byte as its own U+FFFD, is what text positions count in; this reading is
// for code that must agree with ICU's and its regular expressions.
//
//   UnicodeText::ToLower("ÉCOLE");                 // "école"
//   UnicodeText::TrimWhiteSpace("\u3000mot\n");    // "mot"

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

class UnicodeText {
public:
    static constexpr char32_t ReplacementCharacter = 0xFFFD;

    // Full lower-case mapping in the process's default locale ("ß" stays, "İ" becomes "i̇").
    static std::string ToLower(std::string_view text);
    // Without the White_Space code points at either end (UnicodeCharacter::IsWhiteSpace).
    static std::string TrimWhiteSpace(std::string_view text);
    // The code point that starts at index, moving index past it; a malformed sequence reads as U+FFFD. index must
    // be below text.size().
    static char32_t NextCodePoint(std::string_view text, size_t& index);
};

}
