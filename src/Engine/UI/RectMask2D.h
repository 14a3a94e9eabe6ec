#pragma once
// Clips its object's descendants (not its own graphic) to its rectangle, for drawing and pointer raycasts.

#include "Engine/UI/UIBehaviour.h"

namespace Engine::UI {

class RectMask2D final : public UIBehaviour {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}
