#pragma once
// A straight (not premultiplied) RGBA colour, each channel 0 to 1.

#include <optional>
#include <string_view>

namespace Engine {

struct TextColor {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    // "#RRGGBB" or "#RRGGBBAA" (either letter case); nothing for any other text.
    static std::optional<TextColor> FromHex(std::string_view text);

    friend bool operator==(const TextColor&, const TextColor&) = default;
};

}
