/*
 * Sets its rectangle's size from layout sizes, one axis at a time. A changed mode marks the
 * rectangle for rebuild, and the rebuild calls back into Fit; index 0 is horizontal and 1
 * vertical.
 */
#include "Engine/UI/ContentSizeFitter.h"

#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/LayoutUtility.h"
#include "Engine/UI/RectTransform.h"

namespace Engine::UI {

void ContentSizeFitter::SetHorizontalFit(FitMode mode)
{
    if (mode == m_fit[0])
        return;
    m_fit[0] = mode;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode)
{
    if (mode == m_fit[1])
        return;
    m_fit[1] = mode;
    SetDirty();
}

void ContentSizeFitter::SetDirty()
{
    // Without a rectangle, or while inactive, there is nothing to mark.
    if (auto* rect = rectTransform(); rect && isActiveAndEnabled())
        LayoutRebuilder::MarkLayoutForRebuild(rect);
}

void ContentSizeFitter::Fit(int axis)
{
    RectTransform* rect = rectTransform();
    // An unconstrained axis keeps the size it was given elsewhere.
    if (!rect || m_fit[axis] == FitMode::Unconstrained)
        return;
    const float size = m_fit[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis) : LayoutUtility::GetPreferredSize(rect, axis);
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis(axis), size);
}

}
