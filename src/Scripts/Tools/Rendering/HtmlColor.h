#pragma once
// Colours written as "#RRGGBB" (or "#RRGGBBAA"), as the marks and the settings write them.

#include "Engine/Render/Color.h"

#include <optional>
#include <string>
#include <string_view>

namespace Corvane::Scripts::Tools::Rendering {

class HtmlColor {
public:
    // Nothing when the text is not "#" and six or eight hex digits.
    static std::optional<Engine::Color> TryParse(std::string_view text);
    // The same for the digits alone, as the settings store colours.
    static std::optional<Engine::Color> TryParseDigits(std::string_view digits);
    // Six uppercase hex digits without "#", as the settings store colours (alpha dropped).
    static std::string ToDigits(const Engine::Color& color);
};

}
