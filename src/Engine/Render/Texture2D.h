#pragma once
// An RGBA image kept in memory. Rows are counted from the bottom: pixel (0, 0) is the bottom-left corner, as the
// rotate and crop formulas of the pages assume. SetPixel(s) change memory only; Apply() publishes the change to
// drawing (everything showing the texture repaints).
//
// Pixels are kept unpremultiplied, so GetPixel returns exactly what SetPixel stored. Drawing keeps one Cairo
// surface per texture and, when the texture is next drawn, converts only the pixels applied since it was last
// drawn (the rectangle around them): SetPixel marks its pixel, the bulk setters and the writable span the whole
// image.
//
//   auto texture = std::make_shared<Texture2D>(64, 32);
//   texture->SetPixel(0, 0, Color::white());
//   texture->Apply();

#include "Engine/Render/Color.h"

#include <cstdint>
#include <memory>
#include <span>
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
    // The storage itself, row-major from the bottom row.
    std::span<const Color32> GetPixelData() const { return m_pixels; }
    // Writable view of the storage, for bulk edits without a copy; counts as a change of every pixel.
    std::span<Color32> GetWritablePixelData();
    // Ignored (and logged) unless it holds width * height entries.
    void SetPixels(const std::vector<Color>& pixels);
    void SetPixels32(std::vector<Color32> pixels);
    void Apply();

    // Writing and reading PNG files; false or null (logged) when the file cannot be used. LoadPNG reads JPEGs
    // too; ImageConversion says why a picture could not be read.
    bool EncodeToPNG(const std::string& path) const;
    static std::shared_ptr<Texture2D> LoadPNG(const std::string& path);

    // Changes each time Apply() publishes new pixels.
    uint64_t version() const { return m_version; }
    // Opaque per-texture cache owned by the drawing layer.
    struct NativeCache;
    NativeCache* nativeCache() const { return m_cache.get(); }
    void SetNativeCache(std::unique_ptr<NativeCache> cache) const;

    // Pixels changed and not yet drawn, for the drawing layer: [xMin, xMax) x [yMin, yMax), rows from the bottom.
    struct ChangedRegion {
        int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
        bool empty() const { return xMin >= xMax || yMin >= yMax; }
        void Add(const ChangedRegion& other);
    };

private:
    void MarkChanged(const ChangedRegion& region) { m_changed.Add(region); }
    ChangedRegion whole() const { return { 0, 0, m_width, m_height }; }

    int m_width = 0;
    int m_height = 0;
    std::vector<Color32> m_pixels;
    uint64_t m_version = 1;
    ChangedRegion m_changed; // since the last Apply()
    mutable std::unique_ptr<NativeCache> m_cache;
};

}
