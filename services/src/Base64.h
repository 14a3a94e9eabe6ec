#pragma once
// Standard base64 (RFC 4648), with padding. Decoding skips ASCII whitespace, so line-wrapped text decodes too.

#include <optional>
#include <string>
#include <string_view>

namespace QuilboServices {

std::string EncodeBase64(std::string_view bytes);

// Nothing when a character is outside the alphabet or the padding is misplaced.
std::optional<std::string> DecodeBase64(std::string_view text);

}
