#pragma once
// One shown character after a layout. Indexes count code points.

#include "Engine/Render/Vector2.h"

namespace Engine {

struct TextCharacterInfo {
    char32_t character = 0;
    int index = 0;         // position in the source string, tags counted
    int lineNumber = 0;
    bool isVisible = false;
    // The glyph's ink box, or the advance box of an invisible character; the characters of one cluster (a ligature,
    // a letter with its marks) share the cluster's box out evenly, in visual order.
    Vector2 bottomLeft;
    Vector2 topLeft;
    Vector2 topRight;
    Vector2 bottomRight;
};

}
