#pragma once
// UTF-8 to code points and back. Decoding never fails: every byte that starts no valid sequence (overlong forms and
// surrogates included) becomes one U+FFFD, so a position counted in code points is stable for any input.

#include <string>
#include <string_view>

namespace Engine::Utf8 {

constexpr char32_t ReplacementCharacter = 0xFFFD;

std::u32string Decode(std::string_view text);
void Append(std::string& out, char32_t codePoint);
std::string Encode(std::u32string_view codePoints);

}
