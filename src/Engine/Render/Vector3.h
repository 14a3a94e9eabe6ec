#pragma once
// A 3-D vector: world positions (z is depth, unused by the flat canvas), scales and Euler angles in degrees.

#include "Engine/Render/Vector2.h"

#include <cmath>

namespace Engine {

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0)
        : x(x_)
        , y(y_)
        , z(z_)
    {
    }
    constexpr Vector3(Vector2 v) // NOLINT: widening, as the engine's vectors convert
        : x(v.x)
        , y(v.y)
    {
    }
    constexpr operator Vector2() const { return { x, y }; } // NOLINT

    constexpr Vector3 operator+(Vector3 o) const { return { x + o.x, y + o.y, z + o.z }; }
    constexpr Vector3 operator-(Vector3 o) const { return { x - o.x, y - o.y, z - o.z }; }
    constexpr Vector3 operator*(float s) const { return { x * s, y * s, z * s }; }
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }

    bool operator==(Vector3 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    bool operator!=(Vector3 o) const { return !(*this == o); }

    static constexpr Vector3 zero() { return {}; }
    static constexpr Vector3 one() { return { 1, 1, 1 }; }
};

}
