#pragma once
// A point in a text element's local space: x to the right, y upwards, in layout units.

namespace Engine {

struct TextPoint {
    float x = 0;
    float y = 0;

    friend bool operator==(const TextPoint&, const TextPoint&) = default;
};

}
