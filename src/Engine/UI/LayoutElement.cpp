/*
 * Stores size overrides and marks the object's rectangle for a layout rebuild when a value really
 * changes, so repeated assignments cost nothing.
 */
#include "Engine/UI/LayoutElement.h"

#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectTransform.h"

namespace Engine::UI {

void LayoutElement::SetIgnoreLayout(bool value)
{
    if (value == m_ignoreLayout)
        return;
    m_ignoreLayout = value;
    SetDirty();
}

void LayoutElement::SetLayoutPriority(int value)
{
    if (value == m_priority)
        return;
    m_priority = value;
    SetDirty();
}

void LayoutElement::Change(float& field, float value)
{
    if (field == value)
        return;
    field = value;
    SetDirty();
}

void LayoutElement::SetDirty()
{
    // Without a RectTransform there is no rectangle to lay out, so the change is only stored.
    if (auto* rect = rectTransform())
        LayoutRebuilder::MarkLayoutForRebuild(rect);
}

}
