/*
 * Property setters store a value and mark the frame for repaint, while colour fades live outside
 * the graphics in one shared list. CrossFadeColor puts an entry there, AdvanceFades moves it each
 * frame through SetRendererColor, and it leaves the list when it finishes, is replaced, or its
 * graphic is disabled or gone. A graphic has at most one fade at a time.
 */
#include "Engine/UI/Graphic.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/StaticStores.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/RepaintTracker.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>
#include <vector>

namespace Engine::UI {

namespace {

struct Fade {
    WeakPtr<Graphic> graphic;
    Color from;
    Color to;
    float duration = 0;
    float elapsed = 0;
    FadeTime time = FadeTime::Scaled;
};

// A function-local static is built on first use, so the list exists whenever it is needed, even
// during static initialisation.
std::vector<Fade>& Fades()
{
    static std::vector<Fade> fades;
    return fades;
}

// The variable exists only for its initialiser, which registers the reset at start-up.
[[maybe_unused]] const bool s_resetRegistered = StaticStores::Register(&Graphic::ResetFades);

}

void Graphic::ResetFades() { Fades().clear(); }

void Graphic::SetColor(Color value)
{
    if (value == m_color)
        return;
    m_color = value;
    SetVerticesDirty();
}

void Graphic::SetMaterial(const Material& material)
{
    m_material = material;
    SetVerticesDirty();
}

void Graphic::SetRendererColor(Color value)
{
    if (value == m_rendererColor)
        return;
    m_rendererColor = value;
    SetVerticesDirty();
}

void Graphic::CrossFadeColor(Color target, float duration, FadeTime time, FadeChannels channels)
{
    Color to = target;
    // Channels left out of the fade keep their present value, not the one a replaced fade was
    // heading for.
    if (channels == FadeChannels::Rgb)
        to.a = m_rendererColor.a;
    else if (channels == FadeChannels::Alpha)
        to = m_rendererColor.WithAlpha(target.a);
    // Replacing applies across channels too: an alpha fade started during an RGB fade stops the
    // RGB where it stands. Entries of dead graphics are dropped along the way.
    std::erase_if(Fades(), [this](const Fade& fade) { return !fade.graphic || fade.graphic.get() == this; });
    // A fade that cannot run ends at once on its target colour. This also keeps zero durations out
    // of the list, where AdvanceFades divides by them.
    if (duration <= 0 || !isActiveAndEnabled()) {
        SetRendererColor(to);
        return;
    }
    Fades().push_back({ this, m_rendererColor, to, duration, 0, time });
}

void Graphic::CrossFadeAlpha(float alpha, float duration, FadeTime time)
{
    CrossFadeColor(m_rendererColor.WithAlpha(alpha), duration, time, FadeChannels::Alpha);
}

void Graphic::AdvanceFades()
{
    // The list is moved out so that unfinished fades can be pushed back while looping; the clear
    // gives the moved-from vector a known empty state.
    auto fades = std::move(Fades());
    Fades().clear();
    for (auto& fade : fades) {
        Graphic* graphic = fade.graphic.get();
        if (!graphic)
            continue;
        fade.elapsed += fade.time == FadeTime::Unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
        // The clamp stops an overshoot on the last frame: 0.05 s of a 0.2 s fade gives 0.25, and
        // 0.23 s gives 1 rather than 1.15.
        const float t = std::clamp(fade.elapsed / fade.duration, 0.0f, 1.0f);
        graphic->SetRendererColor(Color::Lerp(fade.from, fade.to, t));
        if (t < 1)
            Fades().push_back(fade);
    }
}

Canvas* Graphic::canvas() const { return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr; }

void Graphic::SetVerticesDirty() { RepaintTracker::MarkDirty(); }

void Graphic::SetLayoutDirty()
{
    if (auto* rect = rectTransform())
        LayoutRebuilder::MarkLayoutForRebuild(rect);
}

void Graphic::SetAllDirty()
{
    SetVerticesDirty();
    SetLayoutDirty();
}

bool Graphic::Raycast(Vector2 localPoint) const
{
    auto* rect = rectTransform();
    if (!rect)
        return false;
    const Rect r = rect->rect();
    const Padding& p = m_raycastPadding;
    // Edges count as hits. For x from 0 to 100, a left inset of 10 and a right one of -5 accept 10
    // to 105.
    return localPoint.x >= r.xMin() + p.left && localPoint.x <= r.xMax() - p.right && localPoint.y >= r.yMin() + p.bottom
        && localPoint.y <= r.yMax() - p.top;
}

Rect Graphic::maskRect() const
{
    auto* rect = rectTransform();
    return rect ? rect->rect() : Rect {};
}

void Graphic::Paint(Painter& painter) { OnPaint(painter); }

void Graphic::OnEnable() { SetAllDirty(); }

void Graphic::OnDisable()
{
    // Disabling also changes the picture and the layout around it. The renderer colour stays where
    // the dropped fade had brought it.
    SetAllDirty();
    std::erase_if(Fades(), [this](const Fade& fade) { return !fade.graphic || fade.graphic.get() == this; });
}

void Graphic::OnRectTransformDimensionsChange() { SetVerticesDirty(); }

}
