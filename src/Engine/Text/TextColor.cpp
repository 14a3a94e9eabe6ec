/*
 * Reads a hex colour into channels from 0 to 1, refusing the whole text if its length, hash or any
 * digit is wrong.
 */
#include "Engine/Text/TextColor.h"

namespace Engine {

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}

std::optional<TextColor> TextColor::FromHex(std::string_view text)
{
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return std::nullopt;
    // Alpha stays 1 unless two more digits follow: "#00FF0080" gives 0, 1, 0 and 128 / 255.
    float channels[4] = { 0, 0, 0, 1 };
    for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        int high = HexDigit(text[i]);
        int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return TextColor { channels[0], channels[1], channels[2], channels[3] };
}

}
