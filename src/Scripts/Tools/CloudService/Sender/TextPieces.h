#pragma once
// Cuts outside text to the size limits of the Amazon services without ever splitting a UTF-8 sequence.
//
// Split: pieces of at most maxBytes that, joined in order, give the text back byte for byte. Each piece ends after
// the last line break of its window, else after its last sentence end, else after its last space, when that
// keeps at least half the window; otherwise it ends at the last code-point boundary. The text must be valid UTF-8
// (Normalised gives it).
//
//   for (std::string_view piece : TextPieces::Split(text, 10'000)) ...
//   TextPieces::Head("été à Paris", 3);   // "été"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Scripts::Tools::CloudService::Sender {

class TextPieces {
public:
    // What the pieces' blanks are made of (ASCII white space).
    static constexpr std::string_view kWhiteSpace = " \t\n\r\f\v";

    TextPieces() = delete;

    static std::vector<std::string_view> Split(std::string_view text, size_t maxBytes);
    // The first `codePoints` code points (the whole text when it is shorter), as valid UTF-8.
    static std::string Head(std::string_view text, size_t codePoints);
    // The text as valid UTF-8: each byte that starts no valid sequence becomes U+FFFD.
    static std::string Normalised(std::string_view text);
};

}
