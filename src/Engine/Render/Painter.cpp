/*
 * Draws rectangles, polygons, gradients and textures through a Cairo context, in a local space
 * whose y runs up. Two matrices, local to world and world to device, are combined and set on the
 * context, and the shapes are then given in local coordinates. Fills and texture draws multiply
 * their alpha by the painter's own. Clips only ever narrow, so a caller brackets them with Save
 * and Restore.
 */
#include "Engine/Render/Painter.h"

#include "Engine/Render/NativeTexture.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>

namespace Engine {

Painter::Painter(cairo_t* context, const Matrix2D& worldToDevice)
    : m_context(context)
    , m_worldToDevice(worldToDevice)
{
    ApplyMatrix();
}

void Painter::SetTransform(const Matrix2D& localToWorld)
{
    m_localToWorld = localToWorld;
    ApplyMatrix();
}

void Painter::ApplyMatrix()
{
    // The local transform applies first, then the device one. Cairo enters a lasting error state
    // when given a singular matrix, so a collapsed space gets a tiny invertible scale instead.
    const Matrix2D m = m_worldToDevice * m_localToWorld;
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, m.a, m.b, m.c, m.d, m.tx, m.ty);
    // A zero scale collapses the space: nothing of it can show.
    if (std::abs(m.Determinant()) < 1e-12f)
        cairo_matrix_init(&matrix, 1e-6, 0, 0, 1e-6, m.tx, m.ty);
    cairo_set_matrix(m_context, &matrix);
}

void Painter::SetColor(Color color)
{
    cairo_set_source_rgba(m_context, color.r, color.g, color.b, std::clamp(color.a * m_alpha, 0.0f, 1.0f));
}

// Adds to the current path without clearing it; ClipOutside relies on this to cut a hole in a
// larger rectangle.
void Painter::PathRect(const Rect& rect, float cornerRadius)
{
    // The radius is held to half the shorter side: a 100 x 20 rectangle asked for 30 gets 10,
    // which makes its short ends half circles.
    const float r = std::min({ cornerRadius, std::abs(rect.width) / 2, std::abs(rect.height) / 2 });
    if (r <= 0) {
        cairo_rectangle(m_context, rect.x, rect.y, rect.width, rect.height);
        return;
    }
    const double x0 = rect.xMin(), y0 = rect.yMin(), x1 = rect.xMax(), y1 = rect.yMax();
    // Without a new sub-path, Cairo would draw a line from the current point to the first arc. It
    // joins the arcs themselves with the straight sides.
    cairo_new_sub_path(m_context);
    cairo_arc(m_context, x1 - r, y0 + r, r, -M_PI / 2, 0);
    cairo_arc(m_context, x1 - r, y1 - r, r, 0, M_PI / 2);
    cairo_arc(m_context, x0 + r, y1 - r, r, M_PI / 2, M_PI);
    cairo_arc(m_context, x0 + r, y0 + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(m_context);
}

// Replaces the current path and reads the first point unchecked, so count must be at least 1.
void Painter::PathPolygon(const Vector2* points, size_t count)
{
    cairo_new_path(m_context);
    cairo_move_to(m_context, points[0].x, points[0].y);
    for (size_t i = 1; i < count; ++i)
        cairo_line_to(m_context, points[i].x, points[i].y);
    cairo_close_path(m_context);
}

void Painter::FillRect(const Rect& rect, Color color) { FillRoundedRect(rect, 0, color); }

void Painter::FillRoundedRect(const Rect& rect, float radius, Color color)
{
    if (rect.width <= 0 || rect.height <= 0)
        return;
    cairo_new_path(m_context);
    PathRect(rect, radius);
    SetColor(color);
    cairo_fill(m_context);
}

void Painter::FillPolygon(const std::vector<Vector2>& points, Color color)
{
    if (points.size() < 3)
        return;
    PathPolygon(points.data(), points.size());
    SetColor(color);
    cairo_fill(m_context);
}

// Blends the four corner colours across the quad. colors[i] belongs to corners[i], and the corners
// must follow the outline in order, because the sides are drawn between neighbours.
void Painter::FillQuad(const Vector2 corners[4], const Color colors[4])
{
    cairo_pattern_t* mesh = cairo_pattern_create_mesh();
    cairo_mesh_pattern_begin_patch(mesh);
    cairo_mesh_pattern_move_to(mesh, corners[0].x, corners[0].y);
    for (int i = 1; i < 4; ++i)
        cairo_mesh_pattern_line_to(mesh, corners[i].x, corners[i].y);
    for (int i = 0; i < 4; ++i) {
        const Color c = colors[i];
        cairo_mesh_pattern_set_corner_color_rgba(mesh, i, c.r, c.g, c.b, std::clamp(c.a * m_alpha, 0.0f, 1.0f));
    }
    // Ending the patch closes the fourth side, which is why only three lines are added.
    cairo_mesh_pattern_end_patch(mesh);
    PathPolygon(corners, 4);
    cairo_set_source(m_context, mesh);
    cairo_fill(m_context);
    // The context holds its own reference to the pattern, so this releases only the local one.
    cairo_pattern_destroy(mesh);
}

namespace {

// Sets a pattern that maps `uv` of the texture onto `dest` (both y up; the surface's rows run down). False when
// the texture has no surface to draw.
bool SetTextureSource(cairo_t* cr, const Texture2D& texture, const Rect& dest, const Rect& uv, Color tint)
{
    // Only the tint's colour goes into the surface; the callers apply its alpha when painting, so
    // it does not count twice.
    cairo_surface_t* surface = Detail::SurfaceOf(texture, tint.WithAlpha(1));
    if (!surface)
        return false;
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    const double W = texture.width(), H = texture.height();
    const double kx = dest.width != 0 ? uv.width * W / dest.width : 0;
    const double ky = dest.height != 0 ? uv.height * H / dest.height : 0;
    cairo_matrix_t m;
    // A pattern matrix maps drawing coordinates to surface pixels, not the reverse. For a 100 x 50
    // texture shown whole in a 200 x 100 rectangle at (10, 20), both scales are 0.5 and the
    // offsets -5 and 60: the top-left corner (10, 120) lands on pixel (0, 0), the bottom-left (10,
    // 20) on (0, 50).
    cairo_matrix_init(&m, kx, 0, 0, -ky, uv.x * W - dest.x * kx, H - uv.y * H + dest.y * ky);
    cairo_pattern_set_matrix(pattern, &m);
    // Samples beyond the edge repeat the edge pixels; otherwise the borders of an enlarged texture
    // would fade into transparency.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
    return true;
}

}

void Painter::DrawTexture(const Texture2D& texture, const Rect& dest, const Rect& uv, Color tint)
{
    DrawTexture(texture, dest, uv, tint, 0);
}

void Painter::DrawTexture(const Texture2D& texture, const Rect& dest, const Rect& uv, Color tint, float cornerRadius)
{
    if (texture.width() == 0 || texture.height() == 0 || dest.width <= 0 || dest.height <= 0)
        return;
    // The clip can be undone only by restoring, so every path past this point has to reach the
    // restore below.
    cairo_save(m_context);
    cairo_new_path(m_context);
    PathRect(dest, cornerRadius);
    cairo_clip(m_context);
    if (SetTextureSource(m_context, texture, dest, uv, tint))
        cairo_paint_with_alpha(m_context, std::clamp(tint.a * m_alpha, 0.0f, 1.0f));
    cairo_restore(m_context);
}

// dest and uv only fix how the texture is laid out; the polygon alone decides what shows, even
// where it reaches outside dest.
void Painter::DrawTextureInPolygon(const Texture2D& texture, const Rect& dest, const Rect& uv, Color tint, const std::vector<Vector2>& polygon)
{
    if (polygon.size() < 3 || texture.width() == 0 || texture.height() == 0)
        return;
    cairo_save(m_context);
    PathPolygon(polygon.data(), polygon.size());
    cairo_clip(m_context);
    if (SetTextureSource(m_context, texture, dest, uv, tint))
        cairo_paint_with_alpha(m_context, std::clamp(tint.a * m_alpha, 0.0f, 1.0f));
    cairo_restore(m_context);
}

void Painter::Save() { cairo_save(m_context); }

void Painter::Restore()
{
    cairo_restore(m_context);
    // Cairo brings back the matrix from the time of Save, but the local transform kept here is not
    // saved. Setting it again keeps the two in step, so a SetTransform made in between stays in
    // force.
    ApplyMatrix();
}

void Painter::ClipRect(const Rect& rect, float cornerRadius)
{
    cairo_new_path(m_context);
    PathRect(rect, cornerRadius);
    cairo_clip(m_context);
}

void Painter::ClipOutside(const Rect& rect, float cornerRadius)
{
    // The whole device, then the hole; even-odd leaves the outside.
    cairo_save(m_context);
    // With the identity matrix the extents come out in device pixels, whatever the current
    // transform.
    cairo_identity_matrix(m_context);
    double x0, y0, x1, y1;
    cairo_clip_extents(m_context, &x0, &y0, &x1, &y1);
    cairo_restore(m_context);
    cairo_new_path(m_context);
    cairo_save(m_context);
    cairo_identity_matrix(m_context);
    // The path is not part of the saved state and is kept in device space, so this rectangle
    // survives the restore and the hole can be added in local space. The margin of 1 keeps its
    // edges outside the present clip.
    cairo_rectangle(m_context, x0 - 1, y0 - 1, x1 - x0 + 2, y1 - y0 + 2);
    cairo_restore(m_context);
    PathRect(rect, cornerRadius);
    // Points in the hole lie inside both shapes and count as even, whichever way the outlines run.
    // The rule would outlast the clip, so it is set back afterwards.
    cairo_set_fill_rule(m_context, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(m_context);
    cairo_set_fill_rule(m_context, CAIRO_FILL_RULE_WINDING);
}

void Painter::UseTopDownSpace(const Rect& rect)
{
    // Puts (0, 0) at the rectangle's top-left corner with y running down; y equal to the height
    // reaches its bottom edge. The stored local transform is unchanged, so the next SetTransform
    // or Restore ends this space.
    const Matrix2D m = m_worldToDevice * m_localToWorld * Matrix2D { 1, 0, 0, -1, rect.xMin(), rect.yMax() };
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_set_matrix(m_context, &matrix);
}

Rect Painter::DeviceClipBounds() const
{
    double x0, y0, x1, y1;
    cairo_save(m_context);
    // Cairo reports clip extents in the current user space, so the transform is lifted for the
    // query and then put back.
    cairo_identity_matrix(m_context);
    cairo_clip_extents(m_context, &x0, &y0, &x1, &y1);
    cairo_restore(m_context);
    return Rect(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0), static_cast<float>(y1 - y0));
}

}
