/*
 * Draws shapes, sprites and text onto an off-screen surface through one painter, under a matrix
 * built from the canvas's transform. Between calls that matrix is the top-down one, which the
 * polygon, quad and clip calls rely on. DrawSprite and DrawText switch to the y-up matrix for
 * their own drawing and switch back before returning. Strokes and outlines are broken down into
 * filled polygons.
 */
#include "Scene/ArtCanvas.h"

#include "Engine/Render/Painter.h"
#include "Engine/Render/RenderSurface.h"
#include "Engine/Text/FontRegistry.h"
#include "Engine/Text/TextLayout.h"
#include "Scene/ArtPath.h"

#include <algorithm>

namespace Scene {

using Engine::Matrix2D;
using Engine::Vector2;

ArtCanvas::ArtCanvas(int width, int height)
    : m_surface(std::make_unique<Engine::RenderSurface>(std::max(1, width), std::max(1, height)))
    , m_width(std::max(1, width))
    , m_height(std::max(1, height))
{
    m_surface->Clear(Engine::Color::clear());
    m_painter = m_surface->CreatePainter();
    ApplyTransform(Space::TopDown);
}

// Defined here because the header only forward-declares Painter and RenderSurface, and unique_ptr
// needs the complete types to delete them.
ArtCanvas::~ArtCanvas() = default;

void ArtCanvas::SetTransform(const Matrix2D& transform)
{
    m_transform = transform;
    ApplyTransform(Space::TopDown);
}

void ArtCanvas::SetAlpha(float alpha) { m_painter->SetAlpha(std::clamp(alpha, 0.0f, 1.0f)); }

void ArtCanvas::ApplyTransform(Space space)
{
    // The painter's world runs up from the bottom edge; the canvas runs down from the top.
    const Matrix2D flip { 1, 0, 0, -1, 0, float(m_height) };
    // With a height of 160, flip takes y = 10 to 150. For y-up input negateY applies first, so y =
    // -10 becomes 10 and lands on the same 150.
    const Matrix2D negateY { 1, 0, 0, -1, 0, 0 };
    m_painter->SetTransform(space == Space::YUp ? flip * m_transform * negateY : flip * m_transform);
}

void ArtCanvas::PushClip(const Engine::Rect& rect, float cornerRadius)
{
    m_painter->Save();
    m_painter->ClipRect(rect, cornerRadius);
}

void ArtCanvas::PopClip() { m_painter->Restore(); }

void ArtCanvas::Fill(const std::vector<Vector2>& outline, Engine::Color color) { m_painter->FillPolygon(outline, color); }

void ArtCanvas::FillOutlined(const std::vector<Vector2>& outline, Engine::Color fill, Engine::Color line, float width)
{
    if (outline.empty())
        return;
    // Repeating the first point closes the line; otherwise the edge from the last point back to
    // the first would stay bare.
    std::vector<Vector2> ring = outline;
    ring.push_back(outline.front());
    // The fill covers the inner half of a line twice as wide.
    Stroke(ring, 2 * width, line);
    Fill(outline, fill);
}

void ArtCanvas::Stroke(const std::vector<Vector2>& points, float width, Engine::Color color)
{
    // A single point has no segment, so it becomes a dot; an empty list draws nothing.
    if (points.size() == 1)
        Fill(ArtPath::Circle(points.front(), width / 2), color);
    for (size_t i = 1; i < points.size(); ++i)
        Fill(ArtPath::Capsule(points[i - 1], points[i], width / 2), color);
}

void ArtCanvas::FillQuad(const Vector2 corners[4], const Engine::Color colors[4]) { m_painter->FillQuad(corners, colors); }

void ArtCanvas::DrawSprite(const Engine::Sprite& sprite, const Engine::Rect& rect, float alpha)
{
    if (!sprite.texture)
        return;
    const Engine::Texture2D& texture = *sprite.texture;
    const Engine::Rect uv(sprite.rect.x / float(texture.width()), sprite.rect.y / float(texture.height()),
        sprite.rect.width / float(texture.width()), sprite.rect.height / float(texture.height()));
    // A rect at y 10 with height 30 is passed as y -40 to -10, which negateY turns back into 10 to
    // 40.
    ApplyTransform(Space::YUp);
    m_painter->DrawTexture(texture, Engine::Rect(rect.x, -rect.yMax(), rect.width, rect.height), uv,
        Engine::Color::white().WithAlpha(alpha));
    ApplyTransform(Space::TopDown);
}

float ArtCanvas::DrawText(const std::string& text, const Engine::TextStyle& style, Vector2 topLeft, float width)
{
    Engine::TextLayout layout(Engine::FontRegistry::Default());
    layout.SetText(text);
    layout.SetStyle(style);
    const float height = layout.PreferredSize(width).y;
    // The top edge of the layout is at y = 0, so the translation below puts it at topLeft.
    layout.SetRect(Engine::Rect(0, -height, width, height));
    layout.Rebuild();

    const Matrix2D saved = m_transform;
    m_transform = m_transform * Matrix2D::Translation(topLeft);
    ApplyTransform(Space::YUp);
    m_painter->Save();
    m_painter->UseTopDownSpace(Engine::Rect {});
    // The layout draws straight to the cairo context, so the painter's alpha has to travel in the
    // colour.
    layout.Draw(m_painter->cairo(), Engine::Color::white().WithAlpha(m_painter->alpha()));
    m_painter->Restore();
    m_transform = saved;
    ApplyTransform(Space::TopDown);
    return height;
}

std::shared_ptr<Engine::Sprite> ArtCanvas::ToSprite() const { return Engine::Sprite::Create(m_surface->ToTexture()); }

}
