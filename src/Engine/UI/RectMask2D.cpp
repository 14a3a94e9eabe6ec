/*
 * Asks for a repaint when the mask turns on or off.
 */
#include "Engine/UI/RectMask2D.h"

#include "Engine/Render/RepaintTracker.h"

namespace Engine::UI {

void RectMask2D::OnEnable() { RepaintTracker::MarkDirty(); }
void RectMask2D::OnDisable() { RepaintTracker::MarkDirty(); }

}
