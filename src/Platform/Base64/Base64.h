#pragma once
// Standard base64 (RFC 4648 section 4: "+", "/", "=" padding), without line breaks; and its URL form (section 5:
// "-", "_", no padding) for the parts of a JWT.

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    static std::string EncodeUrl(std::string_view bytes);
    // Nothing for text that is not canonical-length base64: a length that is not a multiple of 4, a character
    // outside the alphabet (line breaks and spaces included), or padding anywhere but at the end.
    static std::optional<std::string> Decode(std::string_view text);
};

}
