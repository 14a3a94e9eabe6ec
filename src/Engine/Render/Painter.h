#pragma once
// The drawing API graphics paint with. It wraps a Cairo context without exposing Cairo's headers: coordinates are
// the current local space of the graphic being painted (y grows upwards, origin at its pivot), and every colour is
// multiplied by the inherited alpha (canvas groups). Clips intersect until the matching Restore().
//
// A graphic that needs Cairo itself (text through Pango) takes cairo() after UseTopDownSpace(rect): the context's
// matrix then puts (0, 0) at the rect's top-left corner with y growing downwards, one unit per layout unit. Such a
// graphic should multiply its colours by alpha() and leave the context as it found it (cairo_save/cairo_restore).

#include "Engine/Render/Color.h"
#include "Engine/Render/Matrix2D.h"
#include "Engine/Render/Rect.h"
#include "Engine/Render/Vector2.h"

#include <cstddef>
#include <vector>

typedef struct _cairo cairo_t;

namespace Engine {

class Texture2D;

class Painter {
public:
    // `worldToDevice` maps world units (y up) to the surface's pixels (y down).
    Painter(cairo_t* context, const Matrix2D& worldToDevice);
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    void SetTransform(const Matrix2D& localToWorld);
    const Matrix2D& transform() const { return m_localToWorld; }
    const Matrix2D& worldToDevice() const { return m_worldToDevice; }
    float alpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = alpha; }

    void FillRect(const Rect& rect, Color color);
    void FillRoundedRect(const Rect& rect, float radius, Color color);
    void FillPolygon(const std::vector<Vector2>& points, Color color);
    // Corners in the order bottom-left, top-left, top-right, bottom-right; colours blend across the quad.
    void FillQuad(const Vector2 corners[4], const Color colors[4]);
    // `uv` is the normalized source region (rows from the bottom); the texture is multiplied by `tint`.
    void DrawTexture(const Texture2D& texture, const Rect& dest, const Rect& uv, Color tint);
    void DrawTexture(const Texture2D& texture, const Rect& dest, const Rect& uv, Color tint, float cornerRadius);
    // As DrawTexture, limited to a polygon of the local space (fill amounts).
    void DrawTextureInPolygon(const Texture2D& texture, const Rect& dest, const Rect& uv, Color tint, const std::vector<Vector2>& polygon);

    void Save();
    void Restore();
    void ClipRect(const Rect& rect, float cornerRadius = 0);
    // Keeps drawing out of the rectangle (the cut-out of a stencil mask).
    void ClipOutside(const Rect& rect, float cornerRadius = 0);

    // The area drawing can still reach, in surface pixels (y down): what lies outside it need not be drawn.
    Rect DeviceClipBounds() const;

    void UseTopDownSpace(const Rect& rect);
    cairo_t* cairo() const { return m_context; }

private:
    void ApplyMatrix();
    void PathRect(const Rect& rect, float cornerRadius);
    void PathPolygon(const Vector2* points, size_t count);
    void SetColor(Color color);

    cairo_t* m_context;
    Matrix2D m_worldToDevice;
    Matrix2D m_localToWorld;
    float m_alpha = 1;
};

}
