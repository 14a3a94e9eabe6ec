/*
 * Keeps the list of enabled canvases and fits the root ones to the screen. OnEnable and OnDisable
 * maintain the list, allCanvases reads it, rootCanvases filters and sorts that, and
 * UpdateCanvasRects refits what remains. Nested canvases take their scale from the topmost canvas
 * and keep their own rectangle.
 */
#include "Engine/UI/Canvas.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/StaticStores.h"
#include "Engine/Render/RepaintTracker.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/CanvasUpdateRegistry.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>

namespace Engine::UI {

namespace {

// A function-local static is built on first use, so it does not depend on the order in which
// source files initialise.
std::vector<WeakPtr<Canvas>>& Enabled()
{
    static std::vector<WeakPtr<Canvas>> canvases;
    return canvases;
}

[[maybe_unused]] const bool s_resetRegistered = StaticStores::Register(&Canvas::ResetRegistry);

}

void Canvas::ResetRegistry() { Enabled().clear(); }

Canvas* Canvas::Create(std::string name)
{
    auto* rect = RectTransform::Create(std::move(name));
    return rect->gameObject()->AddComponent<Canvas>();
}

void Canvas::Awake()
{
    if (!rectTransform())
        gameObject()->AddComponent<RectTransform>();
    FitToScreen();
}

void Canvas::OnEnable()
{
    // Removing this canvas before adding it prevents duplicates and moves a re-enabled one to the
    // end; dead entries go in the same pass.
    std::erase_if(Enabled(), [this](const WeakPtr<Canvas>& weak) { return !weak || weak.get() == this; });
    Enabled().emplace_back(this);
    FitToScreen();
    RepaintTracker::MarkDirty();
}

void Canvas::OnDisable()
{
    std::erase_if(Enabled(), [this](const WeakPtr<Canvas>& weak) { return !weak || weak.get() == this; });
    RepaintTracker::MarkDirty();
}

bool Canvas::isRootCanvas() const
{
    // The walk starts at the parent, and a disabled canvas further up does not make this one
    // nested.
    for (auto* at = gameObject() ? gameObject()->parent() : nullptr; at; at = at->parent()) {
        if (auto* canvas = at->GetComponent<Canvas>(); canvas && canvas->enabled())
            return false;
    }
    return true;
}

Canvas* Canvas::rootCanvas() const
{
    const Canvas* root = this;
    // The walk goes on to the top, so the last enabled canvas found wins; without one, this canvas
    // is its own root.
    for (auto* at = gameObject() ? gameObject()->parent() : nullptr; at; at = at->parent()) {
        if (auto* canvas = at->GetComponent<Canvas>(); canvas && canvas->enabled())
            root = canvas;
    }
    return const_cast<Canvas*>(root);
}

Vector2 Canvas::referenceResolution() const
{
    // A square screen counts as portrait.
    return Screen::width() > Screen::height() ? kLandscapeReference : kPortraitReference;
}

float Canvas::scaleFactor() const
{
    if (!isRootCanvas())
        return rootCanvas()->scaleFactor();
    const Vector2 reference = referenceResolution();
    // A 720 x 1600 screen has ratios 0.667 and 0.833 against 1080 x 1920, so the scale is 0.667.
    return std::min(Screen::width() / reference.x, Screen::height() / reference.y);
}

void Canvas::SetOverrideSorting(bool value)
{
    if (m_overrideSorting == value)
        return;
    m_overrideSorting = value;
    RepaintTracker::MarkDirty();
}

void Canvas::SetSortingOrder(int value)
{
    if (m_sortingOrder == value)
        return;
    m_sortingOrder = value;
    RepaintTracker::MarkDirty();
}

void Canvas::FitToScreen()
{
    auto* rect = rectTransform();
    // A nested canvas is left alone because its rectangle belongs to the layout around it.
    if (!rect || !isRootCanvas())
        return;
    const float scale = scaleFactor();
    const Vector2 screen { float(Screen::width()), float(Screen::height()) };
    rect->SetAnchors({ 0.5f, 0.5f }, { 0.5f, 0.5f });
    rect->SetPivot({ 0.5f, 0.5f });
    // Size times scale must give the screen again: 720 x 1600 at 0.667 becomes 1080 x 2400 layout
    // units. With the pivot in the middle, the position is half the screen.
    rect->SetSizeDelta(screen / scale);
    rect->SetLocalScale({ scale, scale, 1 });
    rect->SetLocalEulerAngles({});
    rect->SetAnchoredPosition(screen / 2);
}

std::vector<Canvas*> Canvas::allCanvases()
{
    std::vector<Canvas*> out;
    for (auto& weak : Enabled()) {
        // Entries that are gone or marked destroyed are skipped here and erased at the next enable
        // or disable.
        if (auto* canvas = weak.get(); canvas && !canvas->isDestroyed())
            out.push_back(canvas);
    }
    return out;
}

std::vector<Canvas*> Canvas::rootCanvases()
{
    std::vector<Canvas*> out;
    for (auto* canvas : allCanvases()) {
        if (canvas->isActiveAndEnabled() && canvas->isRootCanvas())
            out.push_back(canvas);
    }
    // The sort must be stable to keep enabling order among equal sorting orders.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    return out;
}

void Canvas::UpdateCanvasRects()
{
    for (auto* canvas : rootCanvases())
        canvas->FitToScreen();
}

void Canvas::ForceUpdateCanvases() { CanvasUpdateRegistry::PerformUpdate(); }

}
