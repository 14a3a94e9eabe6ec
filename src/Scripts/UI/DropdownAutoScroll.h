#pragma once
// Scrolls a drop-down's open list so that the chosen option is in view each time the list opens.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace Engine::UI {
class Dropdown;
class ScrollRect;
}

namespace Corvane::Scripts::UI {

class DropdownAutoScroll : public Engine::Component {
public:
    // Bindable to the drop-down's opening; starts the scroll.
    void OnDropdownOpened();
    // Waits one frame for the open list, then scrolls it to the chosen option (1 = top).
    Engine::Routine ScrollToSelectedOption();

    Engine::WeakPtr<Engine::UI::Dropdown> dropdown;
    Engine::WeakPtr<Engine::UI::ScrollRect> scrollRect;
    bool wasDropDownExpended = false;

protected:
    void Update() override;
};

}
