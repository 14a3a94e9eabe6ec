#pragma once
// A range of shown characters drawn alike, as the tags around it ask.

#include "Engine/Render/Color.h"

#include <optional>
#include <string>

namespace Engine {

enum class SizeUnit { Percent, Units };
enum class OffsetUnit { Units, Em };

struct TextSpanStyle {
    std::string fontName;                 // empty: the element's font
    float size = 100;                     // percent of the element's size, or layout units
    SizeUnit sizeUnit = SizeUnit::Percent;
    float verticalOffset = 0;             // upwards
    OffsetUnit verticalOffsetUnit = OffsetUnit::Units;
    bool bold = false;
    bool underline = false;
    std::optional<Color> color;       // none: the element's colour

    friend bool operator==(const TextSpanStyle&, const TextSpanStyle&) = default;
};

struct TextSpan {
    int firstCharacter = 0;
    int characterCount = 0;
    TextSpanStyle style;

    friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

}
