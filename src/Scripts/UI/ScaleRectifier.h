#pragma once
// Keeps a target sized to this object with width and height exchanged (a graphic turned by a quarter).

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace Engine::UI {
class RectTransform;
}

namespace Corvane::Scripts::UI {

class ScaleRectifier : public Engine::Component {
public:
    void Rectify();

    Engine::WeakPtr<Engine::UI::RectTransform> targetGraphic;

protected:
    void Update() override { Rectify(); }
};

}
