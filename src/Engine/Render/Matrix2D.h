#pragma once
// A 2-D affine transform: x' = a x + c y + tx, y' = b x + d y + ty. Composition reads right to left:
// (parent * child).Apply(p) == parent.Apply(child.Apply(p)).

#include "Engine/Render/Vector2.h"

#include <cmath>
#include <optional>

namespace Engine {

struct Matrix2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Matrix2D Identity() { return {}; }
    static constexpr Matrix2D Translation(Vector2 t) { return { 1, 0, 0, 1, t.x, t.y }; }
    static constexpr Matrix2D Scaling(Vector2 s) { return { s.x, 0, 0, s.y, 0, 0 }; }

    constexpr Vector2 Apply(Vector2 p) const { return { a * p.x + c * p.y + tx, b * p.x + d * p.y + ty }; }
    constexpr Vector2 ApplyVector(Vector2 v) const { return { a * v.x + c * v.y, b * v.x + d * v.y }; }

    constexpr Matrix2D operator*(const Matrix2D& m) const
    {
        return { a * m.a + c * m.b, b * m.a + d * m.b, a * m.c + c * m.d, b * m.c + d * m.d,
            a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty };
    }

    float Determinant() const { return a * d - b * c; }
    // Empty when the transform is singular (a zero scale): nothing can be mapped back.
    std::optional<Matrix2D> Inverse() const
    {
        const double det = static_cast<double>(a) * d - static_cast<double>(b) * c;
        if (std::abs(det) < 1e-12)
            return std::nullopt;
        const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return Matrix2D { float(ia), float(ib), float(ic), float(id), float(-(ia * tx + ic * ty)), float(-(ib * tx + id * ty)) };
    }
};

}
