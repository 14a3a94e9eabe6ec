/*
 * Gives two-component arithmetic by value; the compound operators are built on the plain ones, so
 * the two cannot drift apart. Length, distance and equality all rest on sqrMagnitude().
 */
#pragma once
// A 2-D vector in layout units or screen pixels. Two vectors are equal when the sum of their squared component
// differences is below 1e-10, as the pages compare positions.

#include <cmath>

namespace Engine {

struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_)
        : x(x_)
        , y(y_)
    {
    }

    // Axis 0 is x; any other index gives y, without a range check.
    float operator[](int axis) const { return axis == 0 ? x : y; }
    float& operator[](int axis) { return axis == 0 ? x : y; }

    constexpr Vector2 operator+(Vector2 o) const { return { x + o.x, y + o.y }; }
    constexpr Vector2 operator-(Vector2 o) const { return { x - o.x, y - o.y }; }
    constexpr Vector2 operator-() const { return { -x, -y }; }
    constexpr Vector2 operator*(float s) const { return { x * s, y * s }; }
    constexpr Vector2 operator/(float s) const { return { x / s, y / s }; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector2 normalized() const
    {
        const float m = magnitude();
        // A vector no longer than 1e-5 has no usable direction and gives zero, which also avoids
        // dividing by 0.
        return m > 1e-5f ? *this / m : Vector2 {};
    }

    // Equality is not transitive: x values 0, 0.000008 and 0.000016 match their neighbours, but
    // the first and last differ.
    bool operator==(Vector2 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    bool operator!=(Vector2 o) const { return !(*this == o); }

    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return { a.x * b.x, a.y * b.y }; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    // t is not clamped: from 0 to 10, t = 1.5 gives 15.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return { a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t }; }
    static constexpr Vector2 zero() { return {}; }
    static constexpr Vector2 one() { return { 1, 1 }; }
};

inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

}
