/*
 * Keeps an image's pixels in memory and converts them into Cairo surfaces for drawing. Writes go
 * to the pixel array and widen a changed region; Apply() passes that region to the drawing cache,
 * if there is one, and requests a repaint. SurfaceOf() then converts only what the cache holds as
 * stale. The cache has a plain and a tinted surface, each with its own stale region, because they
 * may be drawn at different times. ReadSurface() goes the other way, from a surface back to
 * unpremultiplied pixels.
 */
#include "Engine/Render/Texture2D.h"

#include "Engine/Core/Debug.h"
#include "Engine/Render/ImageConversion.h"
#include "Engine/Render/NativeTexture.h"
#include "Engine/Render/RepaintTracker.h"

#include <algorithm>

namespace Engine {

// Negative sizes become 0. The pixel count is multiplied as size_t because the product of two ints
// can overflow.
Texture2D::Texture2D(int width, int height, Color fill)
    : m_width(std::max(0, width))
    , m_height(std::max(0, height))
    , m_pixels(size_t(m_width) * size_t(m_height), fill.ToColor32())
{
}

// Only size and pixels are copied. The copy has no cache, so its first drawing makes a surface of
// its own and converts the whole image.
Texture2D::Texture2D(const Texture2D& other)
    : m_width(other.m_width)
    , m_height(other.m_height)
    , m_pixels(other.m_pixels)
{
}

Texture2D::~Texture2D() = default;

Color Texture2D::GetPixel(int x, int y) const { return Color(GetPixel32(x, y)); }

Color32 Texture2D::GetPixel32(int x, int y) const
{
    // Without pixels the upper clamp bound would be -1, below the lower one, which std::clamp does
    // not allow.
    if (m_pixels.empty())
        return {};
    x = std::clamp(x, 0, m_width - 1);
    y = std::clamp(y, 0, m_height - 1);
    return m_pixels[size_t(y) * m_width + x];
}

void Texture2D::SetPixel(int x, int y, Color color) { SetPixel32(x, y, color.ToColor32()); }

void Texture2D::SetPixel32(int x, int y, Color32 color)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    m_pixels[size_t(y) * m_width + x] = color;
    // The maximum is exclusive, so a single pixel is a region one wide and one high.
    MarkChanged({ x, y, x + 1, y + 1 });
}

std::span<Color32> Texture2D::GetWritablePixelData()
{
    // Marked before the caller writes: the writes must be finished before Apply(), which clears
    // the mark.
    MarkChanged(whole());
    return m_pixels;
}

void Texture2D::ChangedRegion::Add(const ChangedRegion& other)
{
    if (other.empty())
        return;
    // An empty region must be replaced, not merged: its zeros would stretch { 5, 5, 6, 6 } to { 0,
    // 0, 6, 6 }.
    if (empty()) {
        *this = other;
        return;
    }
    xMin = std::min(xMin, other.xMin);
    yMin = std::min(yMin, other.yMin);
    xMax = std::max(xMax, other.xMax);
    yMax = std::max(yMax, other.yMax);
}

std::vector<Color> Texture2D::GetPixels() const
{
    std::vector<Color> out;
    out.reserve(m_pixels.size());
    for (auto p : m_pixels)
        out.emplace_back(p);
    return out;
}

void Texture2D::SetPixels(const std::vector<Color>& pixels)
{
    if (pixels.size() != m_pixels.size()) {
        Debug::LogError("Texture2D.SetPixels: {0} pixels given for a {1}x{2} texture", pixels.size(), m_width, m_height);
        return;
    }
    for (size_t i = 0; i < pixels.size(); ++i)
        m_pixels[i] = pixels[i].ToColor32();
    MarkChanged(whole());
}

void Texture2D::SetPixels32(std::vector<Color32> pixels)
{
    if (pixels.size() != m_pixels.size()) {
        Debug::LogError("Texture2D.SetPixels32: {0} pixels given for a {1}x{2} texture", pixels.size(), m_width, m_height);
        return;
    }
    m_pixels = std::move(pixels);
    MarkChanged(whole());
}

void Texture2D::Apply()
{
    // A texture without a cache needs no region passed on, since a new surface is converted whole.
    if (m_cache)
        m_cache->Published(m_changed);
    m_changed = {};
    ++m_version;
    RepaintTracker::MarkDirty();
}

// Const because drawing works on const textures; the cache is mutable and not part of the image. A
// previous cache is destroyed.
void Texture2D::SetNativeCache(std::unique_ptr<NativeCache> cache) const { m_cache = std::move(cache); }

bool Texture2D::EncodeToPNG(const std::string& path) const
{
    if (m_width == 0 || m_height == 0) {
        Debug::LogError("Cannot write an empty texture to {0}", path);
        return false;
    }
    // The surface belongs to the texture's cache, so it is not destroyed here.
    cairo_surface_t* surface = Detail::SurfaceOf(*this, Color::white());
    if (!surface)
        return false;
    const auto status = cairo_surface_write_to_png(surface, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        Debug::LogError("Could not write {0}: {1}", path, cairo_status_to_string(status));
        return false;
    }
    return true;
}

std::shared_ptr<Texture2D> Texture2D::LoadPNG(const std::string& path)
{
    auto loaded = ImageConversion::LoadImageFile(path);
    if (!loaded) {
        Debug::LogError("Could not read the picture: {0}", loaded.Error());
        return nullptr;
    }
    return std::move(loaded.Value());
}

namespace Detail {

namespace {

// Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 = 100.
uint8_t Premultiply(uint8_t c, uint8_t a) { return uint8_t((unsigned(c) * a + 127) / 255); }

// Null, logged, when Cairo cannot make the surface (no memory for a large texture).
cairo_surface_t* CreateSurface(const Texture2D& texture)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, texture.width()), std::max(1, texture.height()));
    // Cairo reports a failure through the surface's status, not by returning null.
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS)
        return surface;
    Debug::LogError("A {0}x{1} texture cannot be drawn: {2}", texture.width(), texture.height(),
        cairo_status_to_string(cairo_surface_status(surface)));
    cairo_surface_destroy(surface);
    return nullptr;
}

// Converts `region` of the texture into the surface in place. Cairo is told before and after, so a drawing that
// still holds the old pixels (a PDF page not yet written) keeps its own copy.
void Upload(const Texture2D& texture, cairo_surface_t* surface, const Texture2D::ChangedRegion& region, Color tint)
{
    const int w = texture.width(), h = texture.height();
    const int x0 = std::max(0, region.xMin), x1 = std::min(w, region.xMax);
    const int y0 = std::max(0, region.yMin), y1 = std::min(h, region.yMax);
    // An empty region ends here, so drawing an unchanged texture converts nothing.
    if (x0 >= x1 || y0 >= y1)
        return;
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const auto pixels = texture.GetPixelData();
    const bool tinted = tint != Color::white();
    for (int y = y0; y < y1; ++y) {
        // Texture rows count from the bottom and Cairo's from the top: with h = 4, row 0 is
        // written to row 3.
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(h - 1 - y) * stride);
        for (int x = x0; x < x1; ++x) {
            Color32 p = pixels[size_t(y) * w + x];
            // The tint is applied before premultiplying, so its alpha scales the colour channels
            // too.
            if (tinted)
                p = (Color(p) * tint).ToColor32();
            // ARGB32 is a native-endian 32-bit word with alpha in the top byte, hence whole words
            // and not single bytes.
            row[x] = (uint32_t(p.a) << 24) | (uint32_t(Premultiply(p.r, p.a)) << 16) | (uint32_t(Premultiply(p.g, p.a)) << 8)
                | Premultiply(p.b, p.a);
        }
    }
    // The flipped rectangle starts at its top row, h - y1, because y1 is exclusive.
    cairo_surface_mark_dirty_rectangle(surface, x0, h - y1, x1 - x0, y1 - y0);
}

}

cairo_surface_t* SurfaceOf(const Texture2D& texture, Color tint)
{
    auto* cache = texture.nativeCache();
    if (!cache) {
        texture.SetNativeCache(std::make_unique<Texture2D::NativeCache>());
        cache = texture.nativeCache();
    }
    const Texture2D::ChangedRegion whole { 0, 0, texture.width(), texture.height() };
    if (tint == Color::white()) {
        if (!cache->surface) {
            cache->surface = CreateSurface(texture);
            // A new surface holds none of the pixels yet. If creation failed, the pointer stays
            // null and the next call tries again.
            cache->stale = whole;
            if (!cache->surface)
                return nullptr;
        }
        Upload(texture, cache->surface, cache->stale, tint);
        cache->stale = {};
        return cache->surface;
    }
    if (!cache->tinted) {
        cache->tinted = CreateSurface(texture);
        cache->tintedStale = whole;
        if (!cache->tinted)
            return nullptr;
    } else if (cache->tint != tint) {
        // There is one tinted surface, so another tint rewrites all of it; alternating between two
        // tints converts the whole image each time.
        cache->tintedStale = whole;
    }
    cache->tint = tint;
    Upload(texture, cache->tinted, cache->tintedStale, tint);
    cache->tintedStale = {};
    return cache->tinted;
}

void ReadSurface(cairo_surface_t* surface, std::span<Color32> out)
{
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // On a size mismatch the output is left as it was.
    if (out.size() != size_t(w) * size_t(h)) {
        Debug::LogError("A {0}x{1} surface cannot be read into {2} pixels", w, h, out.size());
        return;
    }
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(h - 1 - y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t v = row[x];
            const uint8_t a = uint8_t(v >> 24);
            // Undoes the premultiplying with rounding, which can lose a step: 200 at alpha 128 was
            // stored as 100 and returns as 25564 / 128 = 199. Alpha 0 keeps no colour and avoids a
            // division by zero; the cap stops a channel larger than its alpha from wrapping.
            auto un = [a](uint32_t c) { return a == 0 ? uint8_t(0) : uint8_t(std::min(255u, (c * 255 + a / 2) / a)); };
            out[size_t(y) * w + x] = { un((v >> 16) & 0xff), un((v >> 8) & 0xff), un(v & 0xff), a };
        }
    }
}

}

}
