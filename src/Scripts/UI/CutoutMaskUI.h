#pragma once
// An image with holes: it renders with a copy of its material whose stencil comparison is "not equal", so under a
// stencil mask it draws everywhere except where the mask is. The tutorial's dimming is one: it covers the screen
// and leaves the controls being explained uncovered.
//
// The masks need not enclose it: every rectangle in `cutouts` that is active cuts it the same way, wherever it
// sits in the canvas, so masks placed over controls of other pages still make holes. A tap in a hole passes
// through the image to what lies under it.
//
//   dimming->cutouts = { maskA, maskB };   // shown masks make holes, hidden ones none

#include "Engine/Core/Object.h"
#include "Engine/UI/Image.h"

#include <vector>

namespace Engine::UI {
class RectTransform;
}

namespace Corvane::UI {

class CutoutMaskUI : public Engine::UI::Image {
public:
    Engine::Material materialForRendering() const override;
    bool Raycast(Engine::Vector2 localPoint) const override;

    // Whether a world point lies in one of the active cut-outs.
    bool InCutout(Engine::Vector2 world) const;

    std::vector<Engine::WeakPtr<Engine::UI::RectTransform>> cutouts;

protected:
    void OnPaint(Engine::Painter& painter) override;
};

}
