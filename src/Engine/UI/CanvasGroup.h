#pragma once
// Acts on its object's whole sub-tree: alpha multiplies everything drawn there; with interactable off no widget
// there reacts; with blocksRaycasts off pointer raycasts pass through it. ignoreParentGroups stops the effect of
// groups further up.

#include "Engine/UI/UIBehaviour.h"

namespace Engine::UI {

class CanvasGroup final : public UIBehaviour {
public:
    float alpha() const { return m_alpha; }
    void SetAlpha(float alpha);
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool value);
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool value);
    bool ignoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value);

    // Whether the groups above `object` (its own included) let widgets there react.
    static bool AllowsInteraction(const GameObject* object);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

}
