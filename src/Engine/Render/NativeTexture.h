#pragma once
// Internal to the drawing layer: the Cairo surfaces made from a texture. Each keeps the region of pixels it has not
// yet taken from the texture and converts only that region when it is next drawn. Not for use outside
// src/Engine/Render.

#include "Engine/Render/Texture2D.h"

#include <cairo.h>
#include <span>

namespace Engine {

struct Texture2D::NativeCache {
    cairo_surface_t* surface = nullptr;
    ChangedRegion stale;
    cairo_surface_t* tinted = nullptr;
    Color tint = Color::white();
    ChangedRegion tintedStale;

    // Apply() hands over what it published.
    void Published(const ChangedRegion& region)
    {
        stale.Add(region);
        tintedStale.Add(region);
    }

    ~NativeCache()
    {
        if (surface)
            cairo_surface_destroy(surface);
        if (tinted)
            cairo_surface_destroy(tinted);
    }
};

namespace Detail {
// The texture as a premultiplied surface (owned by the texture's cache), multiplied by `tint`. The surface stays
// the same for the texture's lifetime; its pixels follow the texture's applied changes. Null (logged) when Cairo
// cannot allocate it.
cairo_surface_t* SurfaceOf(const Texture2D& texture, Color tint);
// Copies a premultiplied ARGB32 surface of the same size into unpremultiplied pixels, rows from the bottom.
void ReadSurface(cairo_surface_t* surface, std::span<Color32> out);
}

}
