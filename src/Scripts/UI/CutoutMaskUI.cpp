/*
 * Uses the same set of active cut-outs for painting and for taps, skipping masks that are gone or
 * hidden.
 */
#include "Scripts/UI/CutoutMaskUI.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Render/Painter.h"
#include "Engine/UI/RectTransform.h"

namespace Corvane::UI {

Engine::Material CutoutMaskUI::materialForRendering() const
{
    Engine::Material copy = Image::materialForRendering();
    copy.SetInt("_StencilComp", int(Engine::StencilCompare::NotEqual));
    return copy;
}

bool CutoutMaskUI::InCutout(Engine::Vector2 world) const
{
    for (const auto& weak : cutouts) {
        auto* mask = weak.get();
        if (!mask || !mask->gameObject()->activeInHierarchy())
            continue;
        Engine::Vector2 local;
        // The point is tested in the mask's own space, so a moved or scaled mask still matches.
        // Rounded corners are ignored here: the whole rectangle counts.
        if (mask->InverseTransformPoint(world, local) && mask->rect().Contains(local))
            return true;
    }
    return false;
}

bool CutoutMaskUI::Raycast(Engine::Vector2 localPoint) const
{
    if (!Image::Raycast(localPoint))
        return false;
    auto* rect = rectTransform();
    return !(rect && InCutout(rect->TransformPoint(localPoint)));
}

void CutoutMaskUI::OnPaint(Engine::Painter& painter)
{
    const Engine::Matrix2D own = painter.transform();
    painter.Save();
    for (const auto& weak : cutouts) {
        auto* mask = weak.get();
        if (!mask || !mask->gameObject()->activeInHierarchy())
            continue;
        auto* image = mask->gameObject()->GetComponent<Engine::UI::Image>();
        // Each clip is given in its mask's own space, and the clips add up, so the image stays out
        // of all the holes.
        painter.SetTransform(mask->localToWorldMatrix());
        painter.ClipOutside(mask->rect(), image ? image->cornerRadius() : 0);
    }
    // The image must be painted in its own space again, not in the last mask's; Restore then drops
    // the clips for what is painted next.
    painter.SetTransform(own);
    Image::OnPaint(painter);
    painter.Restore();
}

}
