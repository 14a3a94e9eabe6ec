#include "Engine/Render/Texture2D.h"

#include "Engine/Core/Debug.h"
#include "Engine/Render/NativeTexture.h"
#include "Engine/Render/RepaintTracker.h"

#include <algorithm>

namespace Engine {

Texture2D::Texture2D(int width, int height, Color fill)
    : m_width(std::max(0, width))
    , m_height(std::max(0, height))
    , m_pixels(size_t(m_width) * size_t(m_height), fill.ToColor32())
{
}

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
}

void Texture2D::SetPixels32(std::vector<Color32> pixels)
{
    if (pixels.size() != m_pixels.size()) {
        Debug::LogError("Texture2D.SetPixels32: {0} pixels given for a {1}x{2} texture", pixels.size(), m_width, m_height);
        return;
    }
    m_pixels = std::move(pixels);
}

void Texture2D::Apply()
{
    ++m_version;
    RepaintTracker::MarkDirty();
}

void Texture2D::SetNativeCache(std::unique_ptr<NativeCache> cache) const { m_cache = std::move(cache); }

bool Texture2D::EncodeToPNG(const std::string& path) const
{
    if (m_width == 0 || m_height == 0) {
        Debug::LogError("Cannot write an empty texture to {0}", path);
        return false;
    }
    cairo_surface_t* surface = Detail::SurfaceOf(*this, Color::white());
    const auto status = cairo_surface_write_to_png(surface, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        Debug::LogError("Could not write {0}: {1}", path, cairo_status_to_string(status));
        return false;
    }
    return true;
}

std::shared_ptr<Texture2D> Texture2D::LoadPNG(const std::string& path)
{
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        Debug::LogError("Could not read the PNG file {0}: {1}", path, cairo_status_to_string(cairo_surface_status(surface)));
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_t* argb = surface;
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
        argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
        cairo_t* cr = cairo_create(argb);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    auto texture = std::make_shared<Texture2D>(cairo_image_surface_get_width(argb), cairo_image_surface_get_height(argb));
    std::vector<Color32> pixels;
    Detail::ReadSurface(argb, pixels);
    cairo_surface_destroy(argb);
    texture->SetPixels32(std::move(pixels));
    texture->Apply();
    return texture;
}

namespace Detail {

namespace {

uint8_t Premultiply(uint8_t c, uint8_t a) { return uint8_t((unsigned(c) * a + 127) / 255); }

cairo_surface_t* BuildSurface(const Texture2D& texture, Color tint)
{
    const int w = texture.width(), h = texture.height();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, w), std::max(1, h));
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const auto& pixels = texture.GetPixels32();
    const bool tinted = tint != Color::white();
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(h - 1 - y) * stride);
        for (int x = 0; x < w; ++x) {
            Color32 p = pixels[size_t(y) * w + x];
            if (tinted) {
                p = (Color(p) * tint).ToColor32();
            }
            row[x] = (uint32_t(p.a) << 24) | (uint32_t(Premultiply(p.r, p.a)) << 16) | (uint32_t(Premultiply(p.g, p.a)) << 8)
                | Premultiply(p.b, p.a);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

}

cairo_surface_t* SurfaceOf(const Texture2D& texture, Color tint)
{
    auto* cache = texture.nativeCache();
    if (!cache) {
        texture.SetNativeCache(std::make_unique<Texture2D::NativeCache>());
        cache = texture.nativeCache();
    }
    if (!cache->surface || cache->version != texture.version()) {
        if (cache->surface)
            cairo_surface_destroy(cache->surface);
        cache->surface = BuildSurface(texture, Color::white());
        cache->version = texture.version();
    }
    if (tint == Color::white())
        return cache->surface;
    if (!cache->tinted || cache->tintedVersion != texture.version() || cache->tint != tint) {
        if (cache->tinted)
            cairo_surface_destroy(cache->tinted);
        cache->tinted = BuildSurface(texture, tint);
        cache->tintedVersion = texture.version();
        cache->tint = tint;
    }
    return cache->tinted;
}

void ReadSurface(cairo_surface_t* surface, std::vector<Color32>& out)
{
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    out.resize(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(h - 1 - y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t v = row[x];
            const uint8_t a = uint8_t(v >> 24);
            auto un = [a](uint32_t c) { return a == 0 ? uint8_t(0) : uint8_t(std::min(255u, (c * 255 + a / 2) / a)); };
            out[size_t(y) * w + x] = { un((v >> 16) & 0xff), un((v >> 8) & 0xff), un(v & 0xff), a };
        }
    }
}

}

}
