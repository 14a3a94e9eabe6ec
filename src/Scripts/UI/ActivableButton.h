#pragma once
// A tool button that shows whether its tool is on: its activation display is visible while it is.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace Engine::UI {
class Image;
}

namespace Corvane::Scripts::UI {

class ActivableButton : public Engine::Component {
public:
    // Shows the activation display when it is hidden, hides it when it is shown.
    void Activate();
    void CloseButton();

    Engine::WeakPtr<Engine::UI::Image> activationDisplay;
};

}
