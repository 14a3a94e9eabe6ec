#pragma once
// Base of everything drawn on a canvas. A graphic draws its object's rectangle in hierarchy order (parents before
// children, earlier siblings first, so later ones lie on top) and can be the target of pointer raycasts.
//
// Drawing: the renderer calls Paint(), which calls the OnPaint hook with the painter already in this object's
// local space (y up, origin at the pivot) and its alpha set to the inherited canvas-group alpha. A subclass draws
// there and nowhere else; painting never changes layout. Setters only mark: they return early when nothing
// changes, otherwise they mark the frame for repaint (and SetLayoutDirty marks the layout for rebuild).
//
// The drawn colour is color() times the renderer colour, which colour fades (CrossFadeColor, CrossFadeAlpha)
// move over time; widgets' colour transitions use it, so color() keeps the value the layout gave.

#include "Engine/Render/Color.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Rect.h"
#include "Engine/UI/UIBehaviour.h"

namespace Engine {
class Painter;
}

namespace Engine::UI {

class Canvas;

enum class FadeTime { Scaled, Unscaled };
enum class FadeChannels { Rgba, Rgb, Alpha };

class Graphic : public UIBehaviour {
public:
    Color color() const { return m_color; }
    void SetColor(Color value);
    bool raycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool value) { m_raycastTarget = value; }
    // Insets of the area that takes pointer events (a positive inset shrinks it, a negative one grows it).
    struct Padding {
        float left = 0, bottom = 0, right = 0, top = 0;
        bool operator==(const Padding&) const = default;
    };
    Padding raycastPadding() const { return m_raycastPadding; }
    void SetRaycastPadding(Padding padding) { m_raycastPadding = padding; }
    const Material& material() const { return m_material; }
    void SetMaterial(const Material& material);
    // What drawing uses; a subclass may return a changed copy (a stencil cut-out).
    virtual Material materialForRendering() const { return m_material; }

    Color rendererColor() const { return m_rendererColor; }
    void SetRendererColor(Color value);
    void CrossFadeColor(Color target, float duration, FadeTime time = FadeTime::Scaled, FadeChannels channels = FadeChannels::Rgba);
    void CrossFadeAlpha(float alpha, float duration, FadeTime time = FadeTime::Scaled);
    // The colour drawn: color() times the renderer colour.
    Color drawColor() const { return m_color * m_rendererColor; }

    Canvas* canvas() const;
    void SetVerticesDirty();
    void SetLayoutDirty();
    void SetAllDirty();

    // Whether a point of the local space hits the graphic (its rectangle less the raycast padding by default).
    virtual bool Raycast(Vector2 localPoint) const;
    // Shape a stencil mask on this object clips its children to, in local space.
    virtual Rect maskRect() const;
    virtual float maskCornerRadius() const { return 0; }

    void Paint(Painter& painter);

    // Moves the running colour fades one frame (the canvas update does this).
    static void AdvanceFades();
    // Drops every running fade (registered with StaticStores: scene reload, teardown).
    static void ResetFades();

protected:
    virtual void OnPaint(Painter& painter) = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;

private:
    Color m_color = Color::white();
    bool m_raycastTarget = true;
    Padding m_raycastPadding;
    Material m_material;
    Color m_rendererColor = Color::white();
};

}
