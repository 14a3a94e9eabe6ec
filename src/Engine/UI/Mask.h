#pragma once
// A stencil mask: the graphic on its object defines a shape (its rectangle, with an image's rounded corners).
// Descendant graphics draw inside the shape, or, when their rendering material's "_StencilComp" is NotEqual (6),
// everywhere except inside it: a dimming layer with holes. Under nested masks "inside" means inside all of them
// and "except inside" outside every one, so nesting masks gives a dimming several holes. Pointer raycasts follow
// what is drawn. With showMaskGraphic off the mask's own graphic is not drawn.

#include "Engine/UI/UIBehaviour.h"

namespace Engine::UI {

class Graphic;

class Mask final : public UIBehaviour {
public:
    bool showMaskGraphic() const { return m_showMaskGraphic; }
    void SetShowMaskGraphic(bool show);
    Graphic* graphic() const;
    bool MaskEnabled() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_showMaskGraphic = true;
};

}
