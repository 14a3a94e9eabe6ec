/*
 * Draws a sprite or a plain colour, whole or partly filled. drawingRect settles the area,
 * fillPolygon cuts the filled part out of it, and OnPaint uses the polygon only while the fill is
 * incomplete. The setters return early on an equal value, so repeating an assignment does not mark
 * the graphic dirty again.
 */
#include "Engine/UI/Image.h"

#include "Engine/Render/Painter.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

namespace {

// The sprite's region as normalized texture coordinates.
Rect SpriteUV(const Sprite& sprite)
{
    // The sprite must have a texture here; OnPaint checks that first. The lower bound of 1 avoids
    // dividing by zero for an empty texture. A region at x 32, 64 wide, in a texture of width 128
    // gives 0.25 and 0.5.
    const float w = float(std::max(1, sprite.texture->width())), h = float(std::max(1, sprite.texture->height()));
    return Rect(sprite.rect.x / w, sprite.rect.y / h, sprite.rect.width / w, sprite.rect.height / h);
}

}

void Image::SetSprite(std::shared_ptr<Sprite> sprite)
{
    if (sprite == m_sprite)
        return;
    m_sprite = std::move(sprite);
    // A new sprite can also change the preferred size, so more than the vertices is marked.
    // Pointers are compared, so changes inside the same Sprite object go unnoticed here.
    SetAllDirty();
}

void Image::SetType(Type type)
{
    if (type == m_type)
        return;
    m_type = type;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method)
{
    if (method == m_fillMethod)
        return;
    m_fillMethod = method;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount)
{
    // Clamping before the comparison makes 1.5 on a full image count as no change.
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount == m_fillAmount)
        return;
    m_fillAmount = amount;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int origin)
{
    if (origin == m_fillOrigin)
        return;
    // Stored unchecked, since its meaning depends on the fill method. Horizontal and vertical
    // fills treat all values but 1 as left or bottom, and the radial fill clamps to 0..3.
    m_fillOrigin = origin;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool clockwise)
{
    if (clockwise == m_fillClockwise)
        return;
    m_fillClockwise = clockwise;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool preserve)
{
    if (preserve == m_preserveAspect)
        return;
    m_preserveAspect = preserve;
    SetVerticesDirty();
}

void Image::SetCornerRadius(float radius)
{
    if (radius == m_cornerRadius)
        return;
    m_cornerRadius = radius;
    SetVerticesDirty();
}

Rect Image::drawingRect() const
{
    auto* rect = rectTransform();
    if (!rect)
        return {};
    Rect r = rect->rect();
    // Without a sprite or with an empty side there is no ratio to keep, and the divisions below
    // would fail.
    if (!m_preserveAspect || !m_sprite || m_sprite->rect.width <= 0 || m_sprite->rect.height <= 0 || r.width <= 0 || r.height <= 0)
        return r;
    const float spriteRatio = m_sprite->rect.width / m_sprite->rect.height;
    const float rectRatio = r.width / r.height;
    // A sprite wider in proportion than the rectangle uses the full width. A 200 by 100 sprite in
    // a 100 by 100 rectangle becomes 50 high, moved up by 25.
    if (spriteRatio > rectRatio) {
        const float h = r.width / spriteRatio;
        return Rect(r.x, r.y + (r.height - h) / 2, r.width, h);
    }
    const float w = r.height * spriteRatio;
    return Rect(r.x + (r.width - w) / 2, r.y, w, r.height);
}

std::vector<Vector2> Image::fillPolygon() const
{
    const Rect r = drawingRect();
    auto box = [](float x0, float y0, float x1, float y1) { return std::vector<Vector2> { { x0, y0 }, { x0, y1 }, { x1, y1 }, { x1, y0 } }; };
    if (m_type != Type::Filled || m_fillAmount >= 1)
        return box(r.xMin(), r.yMin(), r.xMax(), r.yMax());
    // The empty polygon makes OnPaint draw nothing.
    if (m_fillAmount <= 0)
        return {};
    switch (m_fillMethod) {
    case FillMethod::Horizontal: {
        const float w = r.width * m_fillAmount;
        return m_fillOrigin == int(OriginHorizontal::Right) ? box(r.xMax() - w, r.yMin(), r.xMax(), r.yMax())
                                                              : box(r.xMin(), r.yMin(), r.xMin() + w, r.yMax());
    }
    case FillMethod::Vertical: {
        const float h = r.height * m_fillAmount;
        return m_fillOrigin == int(OriginVertical::Top) ? box(r.xMin(), r.yMax() - h, r.xMax(), r.yMax())
                                                          : box(r.xMin(), r.yMin(), r.xMax(), r.yMin() + h);
    }
    case FillMethod::Radial360: {
        // A fan about the centre, large enough to cover the corners; the drawing clips it to the rectangle.
        constexpr float kPi = 3.14159265358979f;
        // Start angles in the order of Origin360: bottom, right, top, left. Angles grow
        // anticlockwise with y upwards, so a clockwise sweep is negative. A clockwise quarter from
        // the bottom runs from -90 to -180 degrees, the lower left.
        const float starts[] = { -kPi / 2, 0, kPi / 2, kPi };
        const float start = starts[std::clamp(m_fillOrigin, 0, 3)];
        const float sweep = 2 * kPi * m_fillAmount * (m_fillClockwise ? -1.0f : 1.0f);
        const Vector2 c = r.center();
        // The full diagonal is twice the distance from centre to corner, so the straight edges
        // between fan points still pass outside the corners.
        const float radius = std::sqrt(r.width * r.width + r.height * r.height);
        std::vector<Vector2> fan { c };
        // One step per 5.625 degrees: a quarter sweep takes 16 steps, which gives 18 points with
        // the centre.
        const int steps = std::max(2, int(std::ceil(std::abs(sweep) / (kPi / 32))));
        for (int i = 0; i <= steps; ++i) {
            const float a = start + sweep * float(i) / float(steps);
            fan.emplace_back(c.x + radius * std::cos(a), c.y + radius * std::sin(a));
        }
        return fan;
    }
    }
    return {};
}

void Image::OnPaint(Painter& painter)
{
    const Rect r = drawingRect();
    if (r.width <= 0 || r.height <= 0)
        return;
    const Color color = drawColor();
    const bool filled = m_type == Type::Filled && m_fillAmount < 1;
    if (!filled) {
        if (m_sprite && m_sprite->texture) {
            painter.DrawTexture(*m_sprite->texture, r, SpriteUV(*m_sprite), color, m_cornerRadius);
        } else {
            painter.FillRoundedRect(r, m_cornerRadius, color);
        }
        return;
    }
    const auto polygon = fillPolygon();
    if (polygon.size() < 3)
        return;
    // Save and Restore keep the clip from affecting later drawing. The clip trims the oversized
    // radial fan and applies the rounded corners, which the polygon lacks.
    painter.Save();
    painter.ClipRect(r, m_cornerRadius);
    if (m_sprite && m_sprite->texture) {
        // The rectangle and texture region are those of the whole image; the polygon alone carries
        // the fill amount.
        painter.DrawTextureInPolygon(*m_sprite->texture, r, SpriteUV(*m_sprite), color, polygon);
    } else {
        painter.FillPolygon(polygon, color);
    }
    painter.Restore();
}

}
