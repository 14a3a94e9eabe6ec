#pragma once
// Greys out chosen options of the drop-down on the same object: each time its list opens, the items of the
// options in indexesToDisable cannot be chosen. Options are counted from 0.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/IEventSystemHandlers.h"

#include <string>
#include <vector>

namespace Engine::UI {
class Dropdown;
class Toggle;
}

namespace Corvane::Scripts::UI {

class DropDownController : public Engine::Component, public Engine::UI::IPointerClickHandler {
public:
    // An index outside 0 .. option count - 1 is ignored with a warning.
    void EnableOption(int index, bool enable);
    // The first option showing `label`; a label no option shows is ignored with a warning.
    void EnableOption(const std::string& label, bool enable);

    void OnPointerClick(Engine::UI::PointerEventData& eventData) override;

    std::vector<int> indexesToDisable;
    Engine::WeakPtr<Engine::UI::Dropdown> _dropdown;

protected:
    void Awake() override;

private:
    // The open list's option toggles, the item template first; empty while the list is closed.
    std::vector<Engine::UI::Toggle*> ListToggles() const;
};

}
