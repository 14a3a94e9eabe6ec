#pragma once
// A graphic that shows a sprite (or its colour alone, with optional rounded corners), tinted by its colour.
// Filled images show only fillAmount (0..1) of themselves: from the left or right edge (horizontal), the bottom or
// top edge (vertical), or as a sweep about the centre (radial, from the bottom, right, top or left, clockwise or
// not). With preserveAspect the sprite keeps its proportions inside the rectangle, centred.
// As a layout element it asks for its sprite's size.

#include "Engine/Render/Sprite.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/ILayoutElement.h"

#include <memory>
#include <vector>

namespace Engine::UI {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    const std::shared_ptr<Sprite>& sprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Type type() const { return m_type; }
    void SetType(Type type);
    FillMethod fillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method);
    float fillAmount() const { return m_fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    // An OriginHorizontal, OriginVertical or Origin360 value, as the fill method reads it.
    int fillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int origin);
    bool fillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool clockwise);
    bool preserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool preserve);
    float cornerRadius() const { return m_cornerRadius; }
    void SetCornerRadius(float radius);

    float preferredWidth() const override { return m_sprite ? m_sprite->rect.width : 0; }
    float preferredHeight() const override { return m_sprite ? m_sprite->rect.height : 0; }
    float minWidth() const override { return 0; }
    float minHeight() const override { return 0; }

    float maskCornerRadius() const override { return m_cornerRadius; }
    // The drawn area within the rectangle (smaller than it when the aspect is preserved).
    Rect drawingRect() const;
    // The filled region as a polygon of the local space (the whole drawing rectangle when not filled).
    std::vector<Vector2> fillPolygon() const;

protected:
    void OnPaint(Painter& painter) override;

private:
    std::shared_ptr<Sprite> m_sprite;
    Type m_type = Type::Simple;
    FillMethod m_fillMethod = FillMethod::Radial360;
    float m_fillAmount = 1;
    int m_fillOrigin = 0;
    bool m_fillClockwise = true;
    bool m_preserveAspect = false;
    float m_cornerRadius = 0;
};

}
