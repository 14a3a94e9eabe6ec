/*
 * Writes this rect's height and width, exchanged, as the target's sizeDelta, which is its true
 * size when its anchors coincide.
 */
#include "Scripts/UI/ScaleRectifier.h"

#include "Engine/UI/RectTransform.h"

namespace Corvane::Scripts::UI {

void ScaleRectifier::Rectify()
{
    auto* target = targetGraphic.get();
    auto* own = Engine::UI::RectTransform::Of(gameObject());
    if (!target || !own)
        return;
    const Engine::Rect rect = own->rect();
    target->SetSizeDelta({ rect.height, rect.width });
}

}
