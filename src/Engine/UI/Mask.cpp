/*
 * Holds a mask's on/off state and asks for a repaint whenever a change of it could alter what is
 * drawn.
 */
#include "Engine/UI/Mask.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Render/RepaintTracker.h"
#include "Engine/UI/Graphic.h"

namespace Engine::UI {

void Mask::SetShowMaskGraphic(bool show)
{
    if (show == m_showMaskGraphic)
        return;
    m_showMaskGraphic = show;
    RepaintTracker::MarkDirty();
}

Graphic* Mask::graphic() const { return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr; }

// A mask without a graphic, or with its graphic disabled, has no shape and counts as off.
bool Mask::MaskEnabled() const
{
    auto* g = graphic();
    return isActiveAndEnabled() && g && g->enabled();
}

void Mask::OnEnable() { RepaintTracker::MarkDirty(); }
void Mask::OnDisable() { RepaintTracker::MarkDirty(); }

}
