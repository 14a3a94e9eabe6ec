/*
 * Lays out children in two steps per axis: CalcAlongAxis folds their sizes into the group's min,
 * preferred and flexible totals, and SetChildrenAlongAxis later divides the real size by those
 * totals. Both read child sizes through GetChildSizes, so measuring and placing agree. On an axis
 * the children are either stacked one after another or each fitted across the group. The
 * calculation of an axis must run before its placement, on a child list that LayoutGroup has
 * already gathered.
 */
#include "Engine/UI/HorizontalOrVerticalLayoutGroup.h"

#include "Engine/Render/Mathf.h"
#include "Engine/UI/LayoutUtility.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>

namespace Engine::UI {

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing)
{
    if (spacing == m_spacing)
        return;
    m_spacing = spacing;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::SetFlag(bool& flag, bool value)
{
    if (flag == value)
        return;
    flag = value;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, float& min, float& preferred, float& flexible) const
{
    // An uncontrolled child reports its current size as both min and preferred, so it is never
    // squeezed. Force expand can still make it flexible, which widens its slot but not the child.
    if (!m_control[axis]) {
        min = child->sizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (m_forceExpand[axis])
        flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical)
{
    const float padding = axis == 0 ? this->padding().horizontal() : this->padding().vertical();
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    // True when the axis runs across the stacking direction: axis 1 of a row (false ^ true) or
    // axis 0 of a column (true ^ false).
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : m_rectChildren) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, min, preferred, flexible);
        if (m_scale[axis]) {
            const float s = axis == 0 ? child->localScale().x : child->localScale().y;
            min *= s;
            preferred *= s;
            flexible *= s;
        }
        if (alongOtherAxis) {
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + m_spacing;
            totalPreferred += preferred + m_spacing;
            totalFlexible += flexible;
        }
    }
    // Each child added a spacing, one more than there are gaps. Three children of 50 with spacing
    // 10 and padding 20 reach 200, and the correct total is 190. An empty group added none and
    // stays at its padding.
    if (!alongOtherAxis && !m_rectChildren.empty()) {
        totalMin -= m_spacing;
        totalPreferred -= m_spacing;
    }
    // Keeps preferred from falling below min, so the range interpolated in SetChildrenAlongAxis is
    // never negative.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical)
{
    const float size = rectTransform()->rect().size()[axis];
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const float alignment = GetAlignmentOnAxis(axis);
    // Reversing a copy leaves m_rectChildren in hierarchy order for the other axis and for later
    // passes.
    std::vector<RectTransform*> children = m_rectChildren;
    if (m_reverse)
        std::reverse(children.begin(), children.end());
    if (alongOtherAxis) {
        const float inner = size - (axis == 0 ? padding().horizontal() : padding().vertical());
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            GetChildSizes(child, axis, min, preferred, flexible);
            const float scale = m_scale[axis] ? (axis == 0 ? child->localScale().x : child->localScale().y) : 1.0f;
            // The child takes the inner size but stops at its preferred size unless it is
            // flexible. With inner 100, min 20 and preferred 60 it gets 60, or 100 when flexible.
            // A min above inner wins, and the child overflows.
            const float required = Mathf::Clamp(inner, min, flexible > 0 ? size : preferred);
            const float start = GetStartOffset(axis, required * scale);
            if (m_control[axis])
                SetChildAlongAxis(child, axis, start, required, scale);
            else
                SetChildAlongAxis(child, axis, start + (required - child->sizeDelta()[axis]) * alignment, scale);
        }
        return;
    }
    float pos = axis == 0 ? padding().left : padding().top;
    float flexibleMultiplier = 0;
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        // With room left and nobody to take it, the children move as one block by the alignment.
        // GetStartOffset adds the padding itself, so it is taken out of the total here.
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - (axis == 0 ? padding().horizontal() : padding().vertical()));
        else if (GetTotalFlexibleSize(axis) > 0)
            flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    float minMaxLerp = 0;
    // 0 gives every child its min, 1 its preferred size. A size of 150 between totals of 100 and
    // 200 gives 0.5. Equal totals would divide by zero.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, min, preferred, flexible);
        const float scale = m_scale[axis] ? (axis == 0 ? child->localScale().x : child->localScale().y) : 1.0f;
        // A surplus of 90 shared by flexible values 1 and 2 gives a multiplier of 30, so they grow
        // by 30 and 60.
        float childSize = Mathf::LerpUnclamped(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (m_control[axis])
            SetChildAlongAxis(child, axis, pos, childSize, scale);
        else
            SetChildAlongAxis(child, axis, pos + (childSize - child->sizeDelta()[axis]) * alignment, scale);
        pos += childSize * scale + m_spacing;
    }
}

}
