/*
 * Owns a Cairo image and the one context that draws into it, and hands both out to painters, pixel
 * readers and the PNG writer. Every painter shares that context, so clip and operator are put back
 * to a known state when a painter is created. Reading goes through a flush first, so that finished
 * drawing is in memory. A change of size replaces image and context together.
 */
#include "Engine/Render/RenderSurface.h"

#include "Engine/Core/Debug.h"
#include "Engine/Render/NativeTexture.h"
#include "Engine/Render/Painter.h"

#include <algorithm>
#include <cairo.h>

namespace Engine {

struct RenderSurface::Impl {
    cairo_surface_t* surface = nullptr;
    cairo_t* context = nullptr;

    void Create(int w, int h)
    {
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, w), std::max(1, h));
        context = cairo_create(surface);
    }
    void Destroy()
    {
        // The pointers are cleared below because Destroy() runs again from the destructor, and
        // Resize() calls it before Create().
        if (context)
            cairo_destroy(context);
        if (surface)
            cairo_surface_destroy(surface);
        context = nullptr;
        surface = nullptr;
    }
    ~Impl() { Destroy(); }
};

RenderSurface::RenderSurface(int width, int height)
    : m_impl(std::make_unique<Impl>())
    , m_width(std::max(1, width))
    , m_height(std::max(1, height))
{
    m_impl->Create(m_width, m_height);
}

// Defined here because the unique_ptr can delete Impl only where its type is complete.
RenderSurface::~RenderSurface() = default;

void RenderSurface::Resize(int width, int height)
{
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == m_width && height == m_height)
        return;
    // Pointers obtained earlier from cairo() or data() belong to the old image and must not be
    // used after this.
    m_impl->Destroy();
    m_width = width;
    m_height = height;
    m_impl->Create(width, height);
}

void RenderSurface::Clear(Color color)
{
    cairo_t* cr = m_impl->context;
    cairo_save(cr);
    cairo_reset_clip(cr);
    cairo_identity_matrix(cr);
    // SOURCE replaces the pixels, alpha included; OVER would leave the old ones showing through a
    // translucent colour.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Maps y to height - y: on a surface 100 pixels high, y = 30 lands on row 70.
Matrix2D RenderSurface::FlipMatrix() const { return Matrix2D { 1, 0, 0, -1, 0, float(m_height) }; }

std::unique_ptr<Painter> RenderSurface::CreatePainter() { return CreatePainter(FlipMatrix()); }

std::unique_ptr<Painter> RenderSurface::CreatePainter(const Matrix2D& worldToDevice)
{
    cairo_t* cr = m_impl->context;
    // Creating a second painter also drops the clip the first had set.
    cairo_reset_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // Shapes meet the pixel grid exactly, so edges of aligned rectangles keep their colours.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    return std::make_unique<Painter>(cr, worldToDevice);
}

cairo_t* RenderSurface::cairo() const { return m_impl->context; }

const unsigned char* RenderSurface::data()
{
    cairo_surface_flush(m_impl->surface);
    return cairo_image_surface_get_data(m_impl->surface);
}

int RenderSurface::stride() const { return cairo_image_surface_get_stride(m_impl->surface); }

std::shared_ptr<Texture2D> RenderSurface::ToTexture()
{
    auto texture = std::make_shared<Texture2D>(m_width, m_height);
    Detail::ReadSurface(m_impl->surface, texture->GetWritablePixelData());
    texture->Apply();
    return texture;
}

bool RenderSurface::WritePNG(const std::string& path)
{
    cairo_surface_flush(m_impl->surface);
    const auto status = cairo_surface_write_to_png(m_impl->surface, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        Debug::LogError("Could not write the picture {0}: {1}", path, cairo_status_to_string(status));
        return false;
    }
    return true;
}

}
