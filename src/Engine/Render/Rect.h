/*
 * Supplies the rectangle arithmetic for layout and drawing, all of it computed from a corner and a
 * size. The maximum edges are derived on demand, so moving x or y moves the whole rectangle. Sizes
 * are not normalized: MinMax() with swapped corners gives a negative width or height, and
 * Contains() is then false for every point.
 */
#pragma once
// An axis-aligned rectangle given by its minimum corner and size (y grows upwards, as on the canvas).

#include "Engine/Render/Vector2.h"

#include <algorithm>

namespace Engine {

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h)
        : x(x_)
        , y(y_)
        , width(w)
        , height(h)
    {
    }
    static constexpr Rect MinMax(float xmin, float ymin, float xmax, float ymax) { return { xmin, ymin, xmax - xmin, ymax - ymin }; }
    // The rectangle reaching `half` from `centre` on each side.
    static constexpr Rect AroundCentre(Vector2 centre, Vector2 half) { return MinMax(centre.x - half.x, centre.y - half.y, centre.x + half.x, centre.y + half.y); }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return { x, y }; }
    constexpr Vector2 max() const { return { x + width, y + height }; }
    constexpr Vector2 size() const { return { width, height }; }
    constexpr Vector2 center() const { return { x + width / 2, y + height / 2 }; }
    constexpr Vector2 position() const { return { x, y }; }

    // The minimum edges belong to the rectangle and the maximum edges do not, so a point on the
    // border between two adjoining rectangles is in one only.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool Overlaps(const Rect& o) const { return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax(); }
    // Rectangles that do not meet give a zero size, never a negative one: (0, 0, 10, 10) with (20,
    // 0, 5, 5) gives (20, 0, 0, 5).
    Rect Intersect(const Rect& o) const
    {
        const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        const float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
        return MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
    }
    bool operator==(const Rect& o) const { return min() == o.min() && size() == o.size(); }
    bool operator!=(const Rect& o) const { return !(*this == o); }
};

}
