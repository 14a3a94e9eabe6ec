#pragma once
// Test pictures drawn with Cairo, as the JPEG a camera would give: any opaque RGB24 image surface, top row first;
// and a page of text as a phone photographs it.

#include "Platform/Jpeg/JpegEncoder.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace Tests {

inline std::string CairoJpeg(cairo_surface_t* surface, int quality)
{
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
            uint8_t* out = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
            out[0] = (pixel >> 16) & 0xFF;
            out[1] = (pixel >> 8) & 0xFF;
            out[2] = pixel & 0xFF;
            out[3] = 255;
        }
    return Platform::JpegEncoder::EncodeRgba(rgba, width, height, Platform::RowOrder::TopDown, quality).value_or("");
}

// A page as a phone photographs it: text on white paper, turned a little, on a grey table.
inline std::string PhotographedPage(const char* text, int width, int height, double fontSize)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.45, 0.46, 0.48);
    cairo_paint(cr);
    cairo_translate(cr, width / 2.0, height / 2.0);
    cairo_rotate(cr, 1.5 * M_PI / 180);
    cairo_set_source_rgb(cr, 0.97, 0.96, 0.93);
    cairo_rectangle(cr, -width / 2.0 + 50, -height / 2.0 + 50, width - 100, height - 100);
    cairo_fill(cr);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Serif");
    pango_font_description_set_absolute_size(font, fontSize * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, text, -1);
    cairo_set_source_rgb(cr, 0.08, 0.08, 0.1);
    cairo_move_to(cr, -width / 2.0 + 90, -height / 2.0 + 230);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    cairo_destroy(cr);
    std::string jpeg = CairoJpeg(surface, 85);
    cairo_surface_destroy(surface);
    return jpeg;
}

}
