#pragma once
// An image in memory that graphics are drawn into: the window's frame, or an off-screen render. Pixels are
// premultiplied ARGB32, rows from the top, as the window presents them.

#include "Engine/Render/Color.h"
#include "Engine/Render/Matrix2D.h"

#include <memory>
#include <string>

typedef struct _cairo cairo_t;

namespace Engine {

class Painter;
class Texture2D;

class RenderSurface {
public:
    RenderSurface(int width, int height);
    ~RenderSurface();
    RenderSurface(const RenderSurface&) = delete;
    RenderSurface& operator=(const RenderSurface&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    // Drops the pixels when the size changes.
    void Resize(int width, int height);

    // Sets every pixel to exactly `color` (no blending).
    void Clear(Color color);
    // A painter over the surface whose world units are pixels with y growing upwards from the bottom edge.
    std::unique_ptr<Painter> CreatePainter();
    std::unique_ptr<Painter> CreatePainter(const Matrix2D& worldToDevice);
    // Flips world (y up) to device pixels (y down) for this surface's height.
    Matrix2D FlipMatrix() const;

    // The surface's own context, for drawing entries that take any Cairo context; leave it as found.
    cairo_t* cairo() const;

    const unsigned char* data();
    int stride() const;
    // Unpremultiplied copy, rows from the bottom.
    std::shared_ptr<Texture2D> ToTexture();
    bool WritePNG(const std::string& path);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    int m_width = 0;
    int m_height = 0;
};

}
