#pragma once
// Keeps a sprite beside this object: optionally sizes the object from its children, drags a sprite along with
// the object's height, and mirrors a linking sprite when the object passes to its right.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Render/Vector3.h"

namespace Engine::UI {
class RectTransform;
}

namespace Corvane::Scripts::Tools {

class UIAttachToSprite : public Engine::Component {
public:
    void ApplyDynamicRectTransform();
    void ResizeSprite();
    void AttachToTargetSprite();
    void RotateTargetLinkingSprite();

    bool adaptSizeFromChildren = false;
    Engine::WeakPtr<Engine::UI::RectTransform> targetSpriteGo;
    Engine::Vector3 offset;
    Engine::WeakPtr<Engine::UI::RectTransform> targetLinkingSpriteToRotate;

protected:
    void OnEnable() override;
    void Update() override { ApplyDynamicRectTransform(); }

private:
    // The sprite's x when this object was enabled: the horizontal offset applies to it once, not every frame.
    float m_spriteBaseX = 0;
};

}
