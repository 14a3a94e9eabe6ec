#pragma once
// Test pictures drawn with Cairo, as the JPEG a camera would give: any opaque RGB24 image surface, top row first;
// and a page of text as a phone photographs it, sharp or out of focus, with a printed French page to photograph.

#include "Platform/Jpeg/JpegEncoder.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace Tests {

// About 120 words of French in twelve lines, as a printed page sets them.
inline constexpr const char* kPrintedFrenchPage = "Le matin, la petite ville se réveille doucement sous un ciel clair.\n"
                                                  "Les boulangers ouvrent leurs portes et l'odeur du pain chaud\n"
                                                  "se répand dans les rues encore calmes. Les enfants marchent\n"
                                                  "vers l'école avec leurs cartables sur le dos, et les parents\n"
                                                  "les regardent partir depuis le seuil des maisons. Au marché,\n"
                                                  "les marchands installent leurs tables et rangent les fruits,\n"
                                                  "les légumes et les fleurs. Une vieille dame choisit des pommes\n"
                                                  "rouges pendant que son chien attend sagement à ses pieds.\n"
                                                  "Plus loin, le facteur distribue les lettres de maison en maison\n"
                                                  "et salue chacun avec un sourire. Le soleil monte peu à peu\n"
                                                  "au-dessus des toits et la place se remplit de voix joyeuses.\n"
                                                  "Ainsi commence une belle journée de printemps dans la ville.";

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

// How the phone took the page. Out of focus, each pixel is the mean of the square reaching `blurRadius` pixels to
// each side; then levels are stretched as a camera brightens a dull shot: `blackPoint` and darker turn black,
// `whitePoint` and lighter white. The stretch keeps the soft strokes darker than the table, so the recogniser still
// finds the lines and reads their words, with less certainty.
struct PageShot {
    double lineSpacing = 0; // pixels added between lines
    int blurRadius = 0;
    int blackPoint = 0;
    int whitePoint = 255;
};

// A box blur of `radius` over the surface's three channels, rows then columns, the edges repeated; then the levels
// stretch from `blackPoint` to `whitePoint`.
inline void BlurSurface(cairo_surface_t* surface, int radius, int blackPoint, int whitePoint)
{
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const float window = float(2 * radius + 1);
    std::vector<float> channel(size_t(width) * size_t(height)), pass(channel.size()), line;
    for (int shift : { 16, 8, 0 }) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                channel[size_t(y) * width + x] = float((*reinterpret_cast<const uint32_t*>(data + y * stride + x * 4) >> shift) & 0xFF);
        // A running sum along one line of `count` samples `step` apart.
        auto blurLine = [&](const float* in, float* out, int count, size_t step) {
            line.assign(size_t(count) + 2 * radius, 0);
            for (int i = 0; i < int(line.size()); ++i)
                line[i] = in[size_t(std::clamp(i - radius, 0, count - 1)) * step];
            float sum = 0;
            for (int i = 0; i < 2 * radius + 1; ++i)
                sum += line[i];
            for (int i = 0; i < count; ++i) {
                out[size_t(i) * step] = sum / window;
                if (i + 1 < count)
                    sum += line[i + 2 * radius + 1] - line[i];
            }
        };
        for (int y = 0; y < height; ++y)
            blurLine(&channel[size_t(y) * width], &pass[size_t(y) * width], width, 1);
        for (int x = 0; x < width; ++x)
            blurLine(&pass[x], &channel[x], height, size_t(width));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const float stretched = (channel[size_t(y) * width + x] - float(blackPoint)) * 255.0f / float(whitePoint - blackPoint);
                auto* pixel = reinterpret_cast<uint32_t*>(data + y * stride + x * 4);
                const uint32_t value = uint32_t(std::clamp(stretched, 0.0f, 255.0f) + 0.5f);
                *pixel = (*pixel & ~(0xFFu << shift)) | (value << shift);
            }
    }
    cairo_surface_mark_dirty(surface);
}

// A page as a phone photographs it: text on white paper, turned a little, on a grey table.
inline std::string PhotographedPage(const char* text, int width, int height, double fontSize, const PageShot& shot = {})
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
    pango_layout_set_spacing(layout, int(shot.lineSpacing * PANGO_SCALE));
    pango_layout_set_text(layout, text, -1);
    cairo_set_source_rgb(cr, 0.08, 0.08, 0.1);
    cairo_move_to(cr, -width / 2.0 + 90, -height / 2.0 + 230);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    cairo_destroy(cr);
    if (shot.blurRadius > 0)
        BlurSurface(surface, shot.blurRadius, shot.blackPoint, shot.whitePoint);
    std::string jpeg = CairoJpeg(surface, 85);
    cairo_surface_destroy(surface);
    return jpeg;
}

}
