#pragma once
// Fractions of the page, y downwards.

namespace Platform::Aws {

struct TextractBoundingBox {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
};

}
