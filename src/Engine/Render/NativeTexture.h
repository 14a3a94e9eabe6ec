#pragma once
// Internal to the drawing layer: the Cairo surface made from a texture, rebuilt when its version changes.
// Not for use outside src/Engine/Render.

#include "Engine/Render/Texture2D.h"

#include <cairo.h>

namespace Engine {

struct Texture2D::NativeCache {
    cairo_surface_t* surface = nullptr;
    uint64_t version = 0;
    Color tint = Color::white();
    cairo_surface_t* tinted = nullptr;
    uint64_t tintedVersion = 0;

    ~NativeCache()
    {
        if (surface)
            cairo_surface_destroy(surface);
        if (tinted)
            cairo_surface_destroy(tinted);
    }
};

namespace Detail {
// The texture as a premultiplied surface (owned by the texture's cache), multiplied by `tint`.
cairo_surface_t* SurfaceOf(const Texture2D& texture, Color tint);
// Copies a premultiplied ARGB32 surface into unpremultiplied pixels, rows from the bottom.
void ReadSurface(cairo_surface_t* surface, std::vector<Color32>& out);
}

}
