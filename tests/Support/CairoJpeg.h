/*
 * Copies a Cairo image surface pixel by pixel into a tightly packed RGBA buffer and encodes that
 * as JPEG, giving an empty string when the encoder returns no value.
 */
#pragma once
// A test picture drawn with Cairo, as the JPEG a camera would give: an opaque RGB24 image surface, top row first.

#include "Platform/Jpeg/JpegEncoder.h"

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Tests {

inline std::string CairoJpeg(cairo_surface_t* surface, int quality)
{
    // Finishes pending drawing before the pixel memory is read directly.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Rows lie stride bytes apart, which can exceed width * 4. Cairo keeps each pixel as a
            // native 32-bit number, so shifts work on either byte order: 0x00FF8000 gives 255,
            // 128, 0.
            const uint32_t pixel = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
            uint8_t* out = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
            out[0] = (pixel >> 16) & 0xFF;
            out[1] = (pixel >> 8) & 0xFF;
            out[2] = pixel & 0xFF;
            out[3] = 255;
        }
    return Platform::JpegEncoder::EncodeRgba(rgba, width, height, Platform::RowOrder::TopDown, quality).value_or("");
}

}
