/*
 * Provides what the layout groups share: gathering the children, keeping the totals per axis, and
 * placing a child by its distance from the left or top edge. CalculateLayoutInputHorizontal fills
 * the child list that derived groups use on both axes, so it runs before their other steps.
 * Changes of settings or dimensions only mark the rectangle; the work happens in a later rebuild.
 */
#include "Engine/UI/LayoutGroup.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/ILayoutIgnorer.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectTransform.h"

namespace Engine::UI {

void LayoutGroup::SetPadding(const RectOffset& padding)
{
    m_padding = padding;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment)
{
    if (alignment == m_childAlignment)
        return;
    m_childAlignment = alignment;
    SetDirty();
}

void LayoutGroup::OnEnable() { SetDirty(); }

void LayoutGroup::OnDisable()
{
    // Marks directly, so that the request does not depend on the isActiveAndEnabled test in
    // SetDirty while the group is being switched off.
    if (auto* rect = rectTransform())
        LayoutRebuilder::MarkLayoutForRebuild(rect);
}

void LayoutGroup::OnRectTransformDimensionsChange() { SetDirty(); }

void LayoutGroup::SetDirty()
{
    if (isActiveAndEnabled())
        LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutGroup::CalculateLayoutInputHorizontal()
{
    m_rectChildren.clear();
    GameObject* object = gameObject();
    for (size_t i = 0; i < object->childCount(); ++i) {
        GameObject* child = object->GetChild(i);
        auto* rect = RectTransform::Of(child);
        if (!rect || !child->activeInHierarchy())
            continue;
        bool ignored = false;
        for (auto& component : child->components()) {
            // A disabled ignorer has no say, and a single active one is enough to leave the child
            // out.
            if (auto* ignorer = dynamic_cast<ILayoutIgnorer*>(component.get()); ignorer && component->isActiveAndEnabled() && ignorer->ignoreLayout())
                ignored = true;
        }
        if (!ignored)
            m_rectChildren.push_back(rect);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis)
{
    m_totalMin[axis] = totalMin;
    m_totalPreferred[axis] = totalPreferred;
    m_totalFlexible[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const
{
    const int a = int(m_childAlignment);
    // Reads the anchor as a 3 by 3 grid, row by row. Value 5 is column 2 and row 1, so 1.0 across
    // and 0.5 down.
    return axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const
{
    const float required = requiredSpaceWithoutPadding + (axis == 0 ? m_padding.horizontal() : m_padding.vertical());
    const float available = rectTransform()->rect().size()[axis];
    // With 300 available, padding 10 on both sides and content of 100, centring gives 10 + 180 *
    // 0.5 = 100. Content that is too large makes the difference negative and, when centred,
    // overflows on both sides.
    return (axis == 0 ? m_padding.left : m_padding.top) + (available - required) * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float scaleFactor)
{
    if (!child)
        return;
    // Anchoring both corners to the parent's top left makes sizeDelta the child's actual size and
    // measures its position from that corner.
    child->SetAnchors({ 0, 1 }, { 0, 1 });
    Vector2 position = child->anchoredPosition();
    // The anchored position is that of the pivot, and y points up, so distances from the top turn
    // negative. At pos 20, a child 40 high with pivot 0.5 and scale 1 lands at -40.
    position[axis] = axis == 0 ? pos + child->sizeDelta()[axis] * child->pivot()[axis] * scaleFactor
                               : -pos - child->sizeDelta()[axis] * (1 - child->pivot()[axis]) * scaleFactor;
    child->SetAnchoredPosition(position);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scaleFactor)
{
    if (!child)
        return;
    child->SetAnchors({ 0, 1 }, { 0, 1 });
    Vector2 delta = child->sizeDelta();
    delta[axis] = size;
    child->SetSizeDelta(delta);
    Vector2 position = child->anchoredPosition();
    // The size is stored unscaled, and the scale only stretches the distance to the pivot: pos 10,
    // width 100, pivot 0.5 and scale 2 give 110.
    position[axis] = axis == 0 ? pos + size * child->pivot()[axis] * scaleFactor : -pos - size * (1 - child->pivot()[axis]) * scaleFactor;
    child->SetAnchoredPosition(position);
}

}
