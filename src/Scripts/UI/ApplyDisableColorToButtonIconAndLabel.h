#pragma once
// Greys a button's icon and label with the button's disabled colour while it cannot be used, and gives them back
// their own colours when it can. The icon is the child "icon", the label its child "Label".

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Render/Color.h"

namespace Engine::UI {
class Button;
class Graphic;
class Image;
}

namespace Corvane::Scripts::UI {

class ApplyDisableColorToButtonIconAndLabel : public Engine::Component {
public:
    Engine::WeakPtr<Engine::UI::Button> sourceButton;
    Engine::WeakPtr<Engine::UI::Image> image;
    Engine::WeakPtr<Engine::UI::Graphic> label;
    Engine::Color originalIconColor = Engine::Color::white();
    Engine::Color originalTextColor = Engine::Color::white();

protected:
    void Awake() override;
    void Update() override;
};

}
