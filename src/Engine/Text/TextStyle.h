#pragma once
// Everything about a text element except its text and its rectangle.
// Spacings are in hundredths of an em of the current size: character spacing is added after every character, word
// spacing on every U+0020 (on top of its character spacing), line spacing to the baseline-to-baseline advance.

#include "Engine/Render/Color.h"
#include "Engine/Text/TextAlignment.h"
#include "Engine/Text/TextMargins.h"

#include <string>

namespace Engine {

enum class TextMarkup { Rich, Plain };
enum class TextWrapping { Wrap, NoWrap };
enum class TextDirection { LeftToRight, RightToLeft };

struct TextStyle {
    std::string fontName;                 // a font registry name such as "Andika\Andika"
    std::string defaultFontName;          // used when fontName (or a font tag) names no known font
    float fontSize = 36;                  // layout units per em
    Color color;
    float characterSpacing = 0;
    float wordSpacing = 0;
    float lineSpacing = 0;
    TextMargins margins;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    TextWrapping wrapping = TextWrapping::Wrap;
    TextDirection direction = TextDirection::LeftToRight;
    TextMarkup markup = TextMarkup::Rich;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

}
