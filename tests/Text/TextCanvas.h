#pragma once
// An image the size of a text rectangle whose top-left corner is local (0, 0): pixel (x, row) is local (x, -row),
// one layout unit per pixel. Draws a layout on white and reads pixels back.

#include "Engine/Text/TextLayout.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Tests {

class TextCanvas {
public:
    TextCanvas(int width, int height)
        : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height))
    {
    }
    ~TextCanvas() { cairo_surface_destroy(m_surface); }
    TextCanvas(const TextCanvas&) = delete;
    TextCanvas& operator=(const TextCanvas&) = delete;

    // The rectangle to give the layout so that it fills this image.
    Engine::Rect rect() const { return { 0, static_cast<float>(-Height()), static_cast<float>(Width()), static_cast<float>(Height()) }; }
    int Width() const { return cairo_image_surface_get_width(m_surface); }
    int Height() const { return cairo_image_surface_get_height(m_surface); }

    void Draw(const Engine::TextLayout& layout, Engine::Color tint = { 1, 1, 1, 1 })
    {
        cairo_t* cr = cairo_create(m_surface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        layout.Draw(cr, tint);
        cairo_destroy(cr);
        cairo_surface_flush(m_surface);
    }

    struct Pixel {
        int r, g, b;
        bool IsWhite() const { return r > 250 && g > 250 && b > 250; }
        // Clearly inked, not a faint antialiased fringe.
        bool IsInked() const { return std::min({ r, g, b }) < 160; }
    };

    Pixel At(int x, int row) const
    {
        const unsigned char* data = cairo_image_surface_get_data(m_surface);
        int stride = cairo_image_surface_get_stride(m_surface);
        uint32_t argb = *reinterpret_cast<const uint32_t*>(data + row * stride + x * 4);
        return { static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF), static_cast<int>(argb & 0xFF) };
    }

    // Pixels whose centres lie in the local box, grown by margin on every side, clipped to the image.
    template <typename Visit>
    void ForEachIn(float left, float bottom, float right, float top, float margin, Visit visit) const
    {
        int x0 = std::max(0, static_cast<int>(std::floor(left - margin)));
        int x1 = std::min(Width(), static_cast<int>(std::ceil(right + margin)));
        int y0 = std::max(0, static_cast<int>(std::floor(-top - margin)));
        int y1 = std::min(Height(), static_cast<int>(std::ceil(-bottom + margin)));
        for (int row = y0; row < y1; ++row)
            for (int x = x0; x < x1; ++x)
                visit(x, row, At(x, row));
    }

private:
    cairo_surface_t* m_surface;
};

}
