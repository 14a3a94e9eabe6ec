/*
 * Keeps the disabled options as a list of indexes and applies it to the toggles of the open list.
 * EnableOption updates the stored indexes and, if the list is open, the option's toggle at once;
 * OnPointerClick applies all the stored indexes again. They are what carries the choice over from
 * one opening to the next.
 */
#include "Scripts/UI/DropDownController.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Toggle.h"

#include <algorithm>

namespace Corvane::Scripts::UI {

void DropDownController::Awake()
{
    _dropdown = GetComponent<Engine::UI::Dropdown>();
}

std::vector<Engine::UI::Toggle*> DropDownController::ListToggles() const
{
    auto* dropdown = _dropdown.get();
    auto* list = dropdown ? dropdown->list() : nullptr;
    if (!list)
        return {};
    return list->GetComponentsInChildren<Engine::UI::Toggle>(Engine::GameObject::Inactive::Include);
}

void DropDownController::OnPointerClick(Engine::UI::PointerEventData&)
{
    const auto toggles = ListToggles();
    // The item template is at 0, so option 1 is the toggle at 2; with a closed list there are no
    // toggles and the loop does not run.
    for (size_t i = 1; i < toggles.size(); ++i) {
        const int option = static_cast<int>(i) - 1;
        const bool disabled = std::find(indexesToDisable.begin(), indexesToDisable.end(), option) != indexesToDisable.end();
        toggles[i]->SetInteractable(!disabled);
    }
}

void DropDownController::EnableOption(int index, bool enable)
{
    // Without a drop-down the count is 0, so every index is refused.
    const int count = _dropdown ? static_cast<int>(_dropdown->options().size()) : 0;
    if (index < 0 || index >= count) {
        Engine::Debug::LogWarning("Index out of range -> ignored!");
        return;
    }
    const auto found = std::find(indexesToDisable.begin(), indexesToDisable.end(), index);
    if (enable) {
        if (found != indexesToDisable.end())
            indexesToDisable.erase(found);
    } else if (found == indexesToDisable.end()) {
        // Added just when absent, so erasing a single entry above is enough to enable the option
        // again.
        indexesToDisable.push_back(index);
    }
    const auto toggles = ListToggles();
    if (static_cast<size_t>(index) + 1 < toggles.size())
        toggles[static_cast<size_t>(index) + 1]->SetInteractable(enable);
}

void DropDownController::EnableOption(const std::string& label, bool enable)
{
    // -1 stays when no option matches, and the call below turns it into the warning.
    int index = -1;
    if (auto* dropdown = _dropdown.get()) {
        const auto& options = dropdown->options();
        const auto found = std::find_if(options.begin(), options.end(), [&](const auto& option) { return option.text == label; });
        if (found != options.end())
            index = static_cast<int>(found - options.begin());
    }
    EnableOption(index, enable);
}

}
