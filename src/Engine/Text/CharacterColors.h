#pragma once
// The four vertex colours of one character, in corner order bottom-left, top-left, top-right, bottom-right.

#include "Engine/Text/TextColor.h"

namespace Engine {

struct CharacterColors {
    TextColor bottomLeft;
    TextColor topLeft;
    TextColor topRight;
    TextColor bottomRight;

    static CharacterColors Uniform(TextColor color) { return { color, color, color, color }; }
    bool IsUniform() const { return bottomLeft == topLeft && topLeft == topRight && topRight == bottomRight; }

    friend bool operator==(const CharacterColors&, const CharacterColors&) = default;
};

}
