#pragma once
// One laid-out line. Character indexes refer to TextInfo::characterInfo; y values are in local space (upwards).

namespace Engine {

struct TextLineInfo {
    int firstCharacterIndex = 0;
    int lastCharacterIndex = -1;
    int characterCount = 0;
    float ascender = 0;    // y of the line's top (baseline plus the tallest ascent)
    float baseline = 0;
    float descender = 0;   // y of the line's bottom (baseline minus the deepest descent)
    float lineHeight = 0;  // baseline-to-baseline advance: ascender - descender plus the line spacing
    float left = 0;        // the line's horizontal extent, trailing spaces included
    float right = 0;
};

}
