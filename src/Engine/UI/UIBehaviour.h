#pragma once
// Base of the UI components: a Component told when its rectangle's size changes.

#include "Engine/Core/Component.h"

namespace Engine::UI {

class RectTransform;

class UIBehaviour : public Component {
public:
    RectTransform* rectTransform() const;
    // Active in the hierarchy and enabled.
    virtual bool IsActive() const { return isActiveAndEnabled(); }

    // Called when this object's rectangle (or an ancestor's) changed size.
    virtual void OnRectTransformDimensionsChange() { }
};

}
