/*
 * Converts between hex colour text and engine colours, returning nothing for malformed text so
 * that callers can choose their own fallback.
 */
#include "Scripts/Tools/Rendering/HtmlColor.h"

namespace Corvane::Scripts::Tools::Rendering {

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Zero is a valid digit, so failure needs a value outside 0 to 15.
    return -1;
}

}

std::optional<Engine::Color> HtmlColor::TryParse(std::string_view text)
{
    if (text.empty() || text[0] != '#')
        return std::nullopt;
    return TryParseDigits(text.substr(1));
}

std::optional<Engine::Color> HtmlColor::TryParseDigits(std::string_view text)
{
    if (text.size() != 6 && text.size() != 8)
        return std::nullopt;
    // Alpha starts opaque and is replaced only when eight digits are given.
    int bytes[4] = { 0, 0, 0, 255 };
    for (size_t i = 0, b = 0; i < text.size(); i += 2, ++b) {
        int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes[b] = high * 16 + low;
    }
    return Engine::Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::string HtmlColor::ToDigits(const Engine::Color& color)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    const Engine::Color32 bytes = color.ToColor32();
    std::string digits;
    // The high half of the byte is written first: 168 is 10 * 16 + 8 and gives "A8".
    for (uint8_t byte : { bytes.r, bytes.g, bytes.b }) {
        digits += kHex[byte >> 4];
        digits += kHex[byte & 0xF];
    }
    return digits;
}

}
