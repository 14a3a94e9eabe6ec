#pragma once
// The four vertex colours of one character, in corner order bottom-left, top-left, top-right, bottom-right.

#include "Engine/Render/Color.h"

namespace Engine {

struct CharacterColors {
    Color bottomLeft;
    Color topLeft;
    Color topRight;
    Color bottomRight;

    static CharacterColors Uniform(Color color) { return { color, color, color, color }; }
    bool IsUniform() const { return bottomLeft == topLeft && topLeft == topRight && topRight == bottomRight; }

    friend bool operator==(const CharacterColors&, const CharacterColors&) = default;
};

}
