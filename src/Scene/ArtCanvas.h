#pragma once
// An off-screen picture drawn with the runtime's painter, in a top-down space of one unit per pixel (x right, y
// down, origin at the top-left corner), for the pictures the app draws itself. Shapes are ArtPath outlines; a
// transform set with SetTransform applies to everything drawn after it. ToSprite() copies what was drawn.
//
//   ArtCanvas canvas(240, 160);
//   canvas.Fill(ArtPath::Circle({ 120, 80 }, 40), Palette::primary);
//   auto sprite = canvas.ToSprite();

#include "Engine/Render/Color.h"
#include "Engine/Render/Matrix2D.h"
#include "Engine/Render/Rect.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Text/TextStyle.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Painter;
class RenderSurface;
}

namespace Scene {

class ArtCanvas {
public:
    ArtCanvas(int width, int height);
    ~ArtCanvas();
    ArtCanvas(const ArtCanvas&) = delete;
    ArtCanvas& operator=(const ArtCanvas&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }

    // From the drawing's own units to the canvas's, both top-down.
    void SetTransform(const Engine::Matrix2D& transform);
    const Engine::Matrix2D& transform() const { return m_transform; }
    // Every colour drawn after this is multiplied by alpha.
    void SetAlpha(float alpha);

    // Keeps what is drawn until the matching PopClip() inside the rectangle (top-down, in the current transform).
    void PushClip(const Engine::Rect& rect, float cornerRadius);
    void PopClip();

    void Fill(const std::vector<Engine::Vector2>& outline, Engine::Color color);
    // Fills the outline and rings it with a line of `width` (half of it outside the shape).
    void FillOutlined(const std::vector<Engine::Vector2>& outline, Engine::Color fill, Engine::Color line, float width);
    // A line through the points with round joins and ends; opaque colours only (the pieces overlap).
    void Stroke(const std::vector<Engine::Vector2>& points, float width, Engine::Color color);
    // Corners top-left, top-right, bottom-right, bottom-left; the colours blend across the quad.
    void FillQuad(const Engine::Vector2 corners[4], const Engine::Color colors[4]);
    // `rect` top-down; the sprite's whole region, multiplied by alpha.
    void DrawSprite(const Engine::Sprite& sprite, const Engine::Rect& rect, float alpha);
    // Lays `text` out from `topLeft` across `width` and draws it; returns the height of its lines. The style's font
    // names are font registry names.
    float DrawText(const std::string& text, const Engine::TextStyle& style, Engine::Vector2 topLeft, float width);

    std::shared_ptr<Engine::Sprite> ToSprite() const;

private:
    // The drawing space handed to the painter: top-down, or with y negated for the painter's y-up entries.
    enum class Space { TopDown, YUp };
    void ApplyTransform(Space space);

    std::unique_ptr<Engine::RenderSurface> m_surface;
    std::unique_ptr<Engine::Painter> m_painter;
    Engine::Matrix2D m_transform;
    int m_width = 0;
    int m_height = 0;
};

}
