/*
 * Flattens object trees into a list of graphics in paint order, each with its world matrix,
 * combined alpha and innermost clip. Clips form chains through parent indices into m_clips, with
 * -1 ending a chain. Visit builds both lists, parents before children, and puts canvases with
 * their own sorting aside for VisitWithDeferred. Draw and ClipsAllow then walk the same chains,
 * one to paint and the other to test a point.
 */
#include "Engine/UI/UIDrawList.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Render/Painter.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Mask.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>

namespace Engine::UI {

namespace {

// Returns the first enabled component of the type, passing over disabled ones, or null.
template<typename T>
T* Enabled(const GameObject* object)
{
    for (auto* component : object->GetComponents<T>()) {
        if (component->enabled())
            return component;
    }
    return nullptr;
}

}

UIDrawList UIDrawList::FromCanvases()
{
    UIDrawList list;
    for (auto* canvas : Canvas::rootCanvases()) {
        auto* rect = canvas->rectTransform();
        list.VisitWithDeferred(canvas->gameObject(), rect ? rect->localToWorldMatrix() : Matrix2D {});
    }
    return list;
}

UIDrawList UIDrawList::FromSubtree(GameObject* root, const Matrix2D& rootToWorld)
{
    UIDrawList list;
    if (root)
        list.VisitWithDeferred(root, rootToWorld);
    return list;
}

void UIDrawList::VisitWithDeferred(GameObject* root, const Matrix2D& toWorld)
{
    Visit(root, toWorld, 1, -1, true, true);
    while (!m_deferred.empty()) {
        // Taken out first because Visit can add more entries while this batch is walked. Canvases
        // found that way form the next batch and come after this whole one, whatever their order.
        auto deferred = std::move(m_deferred);
        m_deferred.clear();
        // Stable, so canvases with equal order keep the order in which they were found.
        std::stable_sort(deferred.begin(), deferred.end(), [](const Deferred& a, const Deferred& b) { return a.order < b.order; });
        // Alpha and blocking carry over from the ancestors, but clip -1 frees the canvas from
        // their masks. Passing true as traversalRoot keeps it from being deferred again, which
        // would loop forever.
        for (auto& d : deferred)
            Visit(d.object, d.toWorld, d.alpha, -1, d.blocks, true);
    }
}

void UIDrawList::Visit(GameObject* object, const Matrix2D& toWorld, float alpha, int clip, bool blocks, bool traversalRoot)
{
    if (!object || !object->activeInHierarchy() || object->isDestroyed())
        return;
    if (!traversalRoot) {
        if (auto* canvas = Enabled<Canvas>(object); canvas && canvas->overrideSorting()) {
            m_deferred.push_back({ object, toWorld, alpha, blocks, canvas->sortingOrder() });
            return;
        }
    }
    for (auto* group : object->GetComponents<CanvasGroup>()) {
        if (!group->enabled())
            continue;
        // Such a group replaces what was inherited: under a parent at 0.5, a group at 0.5 gives
        // 0.25 normally, but 0.5 when it ignores parents.
        if (group->ignoreParentGroups()) {
            alpha = group->alpha();
            blocks = group->blocksRaycasts();
        } else {
            alpha *= group->alpha();
            blocks = blocks && group->blocksRaycasts();
        }
    }
    Graphic* graphic = Enabled<Graphic>(object);
    Mask* mask = Enabled<Mask>(object);
    const bool masking = mask && graphic;
    // The graphic gets the clip from above, not the one its own mask adds below. A hidden mask
    // graphic is still listed, and Draw skips it.
    if (graphic)
        m_items.push_back({ graphic, toWorld, alpha, clip, blocks, !masking || mask->showMaskGraphic() });
    int childClip = clip;
    if (masking) {
        m_clips.push_back({ true, toWorld, graphic->maskRect(), graphic->maskCornerRadius(), childClip });
        childClip = int(m_clips.size()) - 1;
    }
    if (Enabled<RectMask2D>(object)) {
        if (auto* rect = RectTransform::Of(object)) {
            // Links to the mask clip just added, if there is one, so children obey both.
            m_clips.push_back({ false, toWorld, rect->rect(), 0, childClip });
            childClip = int(m_clips.size()) - 1;
        }
    }
    for (size_t i = 0; i < object->childCount(); ++i) {
        GameObject* child = object->GetChild(i);
        auto* rect = RectTransform::Of(child);
        Visit(child, rect ? toWorld * rect->localToParentMatrix() : toWorld, alpha, childClip, blocks, false);
    }
}

void UIDrawList::Draw(Painter& painter) const
{
    std::vector<int> chain;
    for (const auto& item : m_items) {
        if (!item.visible || item.alpha <= 0)
            continue;
        // This comparison inverts the stencil clips: the graphic shows outside the masks.
        // Rectangle clips still apply as usual.
        const bool cutOut = item.graphic->materialForRendering().stencilComparison() == StencilCompare::NotEqual;
        chain.clear();
        // Collected from the innermost outwards and applied in reverse: clip 4 with parent 1 is
        // gathered as 4, 1 and applied as 1, 4.
        for (int c = item.clip; c >= 0; c = m_clips[c].parent)
            chain.push_back(c);
        // Save and Restore confine the clips to this one item.
        painter.Save();
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            const Clip& clip = m_clips[*it];
            painter.SetTransform(clip.toWorld);
            if (clip.stencil && cutOut)
                painter.ClipOutside(clip.rect, clip.cornerRadius);
            else
                painter.ClipRect(clip.rect, clip.stencil ? clip.cornerRadius : 0);
        }
        // Each clip set its own transform, so the item's must be set after them.
        painter.SetTransform(item.toWorld);
        painter.SetAlpha(item.alpha);
        item.graphic->Paint(painter);
        painter.Restore();
    }
    painter.SetAlpha(1);
}

bool UIDrawList::ClipsAllow(const Item& item, Vector2 world) const
{
    const bool cutOut = item.graphic->materialForRendering().stencilComparison() == StencilCompare::NotEqual;
    for (int c = item.clip; c >= 0; c = m_clips[c].parent) {
        const Clip& clip = m_clips[c];
        // A matrix without an inverse, such as one scaled to zero, cannot map the point back, so
        // the point is refused.
        auto inverse = clip.toWorld.Inverse();
        if (!inverse)
            return false;
        const Vector2 p = inverse->Apply(world);
        const Rect& r = clip.rect;
        const bool inside = p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
        // A point on the edge counts as inside. Inside fails for an inverted stencil clip, outside
        // fails for the others, and one failure settles it.
        if (clip.stencil && cutOut ? inside : !inside)
            return false;
    }
    return true;
}

}
