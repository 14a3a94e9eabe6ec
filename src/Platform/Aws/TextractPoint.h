#pragma once
// Fractions of the page, y downwards.

namespace Platform::Aws {

struct TextractPoint {
    float x = 0;
    float y = 0;
};

}
