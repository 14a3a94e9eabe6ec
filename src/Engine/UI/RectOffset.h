#pragma once
// Padding inside a layout group, in layout units.

namespace Engine::UI {

struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

}
