/*
 * Measures a block by recursion through its active children and, on the way, writes a text's
 * preferred height into its block's size. UIAttachToRect uses it to size a container, so measuring
 * there also changes the blocks.
 */
#include "Scripts/UI/RectTransfromUtility.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/UI/UIAttachToRect.h"

#include <algorithm>

namespace Corvane::Scripts::Tools {

float RectTransfromUtility::CalculateChildHeight(Engine::UI::RectTransform& child)
{
    auto* follower = child.GetComponent<UIAttachToRect>();
    // A position-only follower counts its present height: 100 high with offset y -12 gives 112.
    if (follower && follower->onlyPosition)
        return child.rect().height - follower->staticOffset.y;

    float height = follower ? -follower->staticOffset.y + follower->onlyHeightOffset : 0;
    auto* object = child.gameObject();
    if (!object->activeInHierarchy())
        return height;

    if (auto* text = object->GetComponent<Engine::TextElement>()) {
        // The mesh is rebuilt first so that the preferred height fits the current text.
        text->ForceMeshUpdate();
        const float textHeight = std::max(text->preferredHeight(), 0.0f);
        child.SetSizeDelta({ child.sizeDelta().x, textHeight });
        height += textHeight;
    }
    for (size_t i = 0; i < object->childCount(); ++i) {
        auto* grandChild = Engine::UI::RectTransform::Of(object->GetChild(i));
        if (grandChild && grandChild->gameObject()->activeInHierarchy())
            height += CalculateChildHeight(*grandChild);
    }
    return std::max(height, 0.0f);
}

}
