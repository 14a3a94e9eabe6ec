/*
 * Places and turns two other rectangles by where this object stands. OnEnable notes the sprite's
 * starting x and then runs the same pass as the per-frame Update: resize, attach, rotate. Steps
 * whose flag or target is unset are skipped.
 */
#include "Scripts/UI/UIAttachToSprite.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/UI/RectTransfromUtility.h"

#include <algorithm>

namespace Corvane::Scripts::Tools {

using Engine::UI::RectTransform;

void UIAttachToSprite::OnEnable()
{
    if (auto* sprite = targetSpriteGo.get())
        m_spriteBaseX = sprite->position().x;
    ApplyDynamicRectTransform();
}

void UIAttachToSprite::ApplyDynamicRectTransform()
{
    if (adaptSizeFromChildren)
        ResizeSprite();
    if (targetSpriteGo)
        AttachToTargetSprite();
    if (targetLinkingSpriteToRotate)
        RotateTargetLinkingSprite();
}

void UIAttachToSprite::ResizeSprite()
{
    auto* own = RectTransform::Of(gameObject());
    if (!own)
        return;
    float sum = 0;
    for (size_t i = 0; i < gameObject()->childCount(); ++i) {
        if (auto* child = RectTransform::Of(gameObject()->GetChild(i)))
            sum += RectTransfromUtility::CalculateChildHeight(*child);
    }
    // Only the height follows the children; without any it becomes 0, and a negative sum is raised
    // to 0.
    own->SetSizeDelta({ own->sizeDelta().x, std::max(sum, 0.0f) });
}

void UIAttachToSprite::AttachToTargetSprite()
{
    auto* sprite = targetSpriteGo.get();
    auto* own = RectTransform::Of(gameObject());
    if (!sprite || !own)
        return;
    sprite->SetPosition({ m_spriteBaseX + offset.x, own->position().y + offset.y, offset.z });
}

void UIAttachToSprite::RotateTargetLinkingSprite()
{
    auto* linking = targetLinkingSpriteToRotate.get();
    auto* own = RectTransform::Of(gameObject());
    if (!linking || !own)
        return;
    // With the linking sprite at x 100 and 40 wide, the middle is 120: an object at 130 turns it
    // half round, one at 120 leaves it unturned.
    const float middle = linking->position().x + linking->sizeDelta().x / 2;
    linking->SetLocalEulerAngles(own->position().x > middle ? Engine::Vector3 { 0, 180, 0 } : Engine::Vector3 {});
}

}
