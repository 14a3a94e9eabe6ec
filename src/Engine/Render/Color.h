/*
 * Stores colours as floats for arithmetic and as bytes for pixel storage, with conversions both
 * ways. The float operators do not clamp, so intermediate results may leave 0..1 until ToColor32
 * brings them back.
 */
#pragma once
// RGBA colours with float channels 0..1, and 8-bit Color32. Colours are equal when the sum of their squared
// channel differences is below 1e-10.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine {

// A default Color32 is fully transparent, whereas a default Color is opaque black.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr bool operator==(const Color32&) const = default;
};

struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1)
        : r(r_)
        , g(g_)
        , b(b_)
        , a(a_)
    {
    }
    constexpr Color(Color32 c) // NOLINT: 8-bit colours widen without loss
        : r(c.r / 255.0f)
        , g(c.g / 255.0f)
        , b(c.b / 255.0f)
        , a(c.a / 255.0f)
    {
    }
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) { return { r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f }; }

    // Rounded to the nearest byte, channels clamped to 0..1.
    Color32 ToColor32() const
    {
        // Clamping comes first, since a value outside the byte range would wrap in the cast. 0.5
        // becomes 127.5 and rounds to 128.
        auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        return { byte(r), byte(g), byte(b), byte(a) };
    }

    // Alpha is multiplied like the other channels, here and in the scalar form.
    constexpr Color operator*(const Color& o) const { return { r * o.r, g * o.g, b * o.b, a * o.a }; }
    constexpr Color operator*(float s) const { return { r * s, g * s, b * s, a * s }; }
    constexpr Color operator+(const Color& o) const { return { r + o.r, g + o.g, b + o.b, a + o.a }; }
    constexpr Color operator-(const Color& o) const { return { r - o.r, g - o.g, b - o.b, a - o.a }; }
    constexpr Color WithAlpha(float alpha) const { return { r, g, b, alpha }; }

    // A tolerance is not transitive: two colours can each equal a third and still differ.
    // Neighbouring byte values, 1/255 apart, stay distinct.
    bool operator==(const Color& o) const
    {
        const Color d = *this - o;
        return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
    }
    bool operator!=(const Color& o) const { return !(*this == o); }

    // t is not clamped, so 1.5 goes past b by half the difference.
    static constexpr Color Lerp(const Color& a, const Color& b, float t) { return a + (b - a) * t; }
    static constexpr Color white() { return { 1, 1, 1, 1 }; }
    static constexpr Color black() { return { 0, 0, 0, 1 }; }
    static constexpr Color clear() { return { 0, 0, 0, 0 }; }
};

}
