#pragma once
// The rectangle a text is laid out in, in the element's local space (y upwards): (x, y) is its bottom-left corner.

namespace Engine {

struct TextRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    float Left() const { return x; }
    float Right() const { return x + width; }
    float Bottom() const { return y; }
    float Top() const { return y + height; }

    friend bool operator==(const TextRect&, const TextRect&) = default;
};

}
