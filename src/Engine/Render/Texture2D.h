#pragma once
// An RGBA image kept in memory. Rows are counted from the bottom: pixel (0, 0) is the bottom-left corner, as the
// rotate and crop formulas of the pages assume. SetPixel(s) change memory only; Apply() publishes the change to
// drawing (everything showing the texture repaints).
//
//   auto texture = std::make_shared<Texture2D>(64, 32);
//   texture->SetPixel(0, 0, Color::white());
//   texture->Apply();

#include "Engine/Render/Color.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Texture2D {
public:
    Texture2D(int width, int height, Color fill = Color::clear());
    Texture2D(const Texture2D& other);
    Texture2D& operator=(const Texture2D&) = delete;
    ~Texture2D();

    int width() const { return m_width; }
    int height() const { return m_height; }

    // Out-of-range coordinates are clamped to the edge, as a clamped texture reads.
    Color GetPixel(int x, int y) const;
    Color32 GetPixel32(int x, int y) const;
    // Out-of-range writes are ignored.
    void SetPixel(int x, int y, Color color);
    void SetPixel32(int x, int y, Color32 color);
    // Row-major from the bottom row, width * height entries.
    std::vector<Color> GetPixels() const;
    const std::vector<Color32>& GetPixels32() const { return m_pixels; }
    // Ignored (and logged) unless it holds width * height entries.
    void SetPixels(const std::vector<Color>& pixels);
    void SetPixels32(std::vector<Color32> pixels);
    void Apply();

    // Reading and writing PNG files; false (logged) when the file cannot be used.
    bool EncodeToPNG(const std::string& path) const;
    static std::shared_ptr<Texture2D> LoadPNG(const std::string& path);

    // Changes each time Apply() publishes new pixels; drawing caches key on it.
    uint64_t version() const { return m_version; }
    // Opaque per-texture cache owned by the drawing layer.
    struct NativeCache;
    NativeCache* nativeCache() const { return m_cache.get(); }
    void SetNativeCache(std::unique_ptr<NativeCache> cache) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<Color32> m_pixels;
    uint64_t m_version = 1;
    mutable std::unique_ptr<NativeCache> m_cache;
};

}
