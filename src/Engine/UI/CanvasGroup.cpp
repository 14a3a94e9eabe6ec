/*
 * Holds settings that act on a whole sub-tree and asks for a repaint when one that affects drawing
 * changes. AllowsInteraction answers for an object by walking up through the active groups above
 * it.
 */
#include "Engine/UI/CanvasGroup.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Render/RepaintTracker.h"

#include <algorithm>

namespace Engine::UI {

void CanvasGroup::SetAlpha(float alpha)
{
    // Clamping comes before the comparison, so setting 1.5 on an alpha of 1 changes nothing and
    // causes no repaint.
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (alpha == m_alpha)
        return;
    m_alpha = alpha;
    RepaintTracker::MarkDirty();
}

void CanvasGroup::SetInteractable(bool value)
{
    if (value == m_interactable)
        return;
    m_interactable = value;
    RepaintTracker::MarkDirty(); // widgets show their disabled colours
}

// This affects only what pointers hit, not what is drawn, so no repaint is needed.
void CanvasGroup::SetBlocksRaycasts(bool value) { m_blocksRaycasts = value; }

void CanvasGroup::SetIgnoreParentGroups(bool value)
{
    if (value == m_ignoreParentGroups)
        return;
    m_ignoreParentGroups = value;
    RepaintTracker::MarkDirty();
}

void CanvasGroup::OnEnable() { RepaintTracker::MarkDirty(); }
void CanvasGroup::OnDisable() { RepaintTracker::MarkDirty(); }

bool CanvasGroup::AllowsInteraction(const GameObject* object)
{
    for (const GameObject* at = object; at; at = at->parent()) {
        for (auto* group : at->GetComponents<CanvasGroup>()) {
            if (!group->isActiveAndEnabled())
                continue;
            // Tested before ignoreParentGroups, so a group that ignores its parents can still
            // switch off its own sub-tree.
            if (!group->interactable())
                return false;
            if (group->ignoreParentGroups())
                return true;
        }
    }
    return true;
}

}
