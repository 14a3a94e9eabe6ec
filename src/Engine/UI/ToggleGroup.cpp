/*
 * Enforces the rule of one toggle on over a list of weakly held members. Toggles add and remove
 * themselves, and Toggle::Set calls NotifyToggleOn, which switches the rest off through their own
 * setters. Those setters consult the group again, so the new toggle must already be on by then.
 */
#include "Engine/UI/ToggleGroup.h"

#include "Engine/UI/Toggle.h"

namespace Engine::UI {

void ToggleGroup::Start() { EnsureValidState(); }
void ToggleGroup::OnEnable() { EnsureValidState(); }

std::vector<Toggle*> ToggleGroup::toggles() const
{
    std::vector<Toggle*> out;
    for (auto& weak : m_toggles) {
        if (auto* toggle = weak.get())
            out.push_back(toggle);
    }
    return out;
}

void ToggleGroup::Register(Toggle* toggle)
{
    for (auto& weak : m_toggles) {
        if (weak.get() == toggle)
            return;
    }
    m_toggles.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle)
{
    std::erase_if(m_toggles, [toggle](const WeakPtr<Toggle>& weak) { return !weak || weak.get() == toggle; });
}

bool ToggleGroup::AnyTogglesOn() const
{
    for (auto* toggle : toggles()) {
        if (toggle->isOn())
            return true;
    }
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const
{
    std::vector<Toggle*> out;
    for (auto* toggle : toggles()) {
        if (toggle->isOn())
            out.push_back(toggle);
    }
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify)
{
    // toggles() returns a fresh list, so listeners that register or unregister toggles do not
    // disturb this loop.
    for (auto* toggle : toggles()) {
        if (toggle == on)
            continue;
        if (notify)
            toggle->SetIsOn(false);
        else
            toggle->SetIsOnWithoutNotify(false);
    }
}

void ToggleGroup::SetAllTogglesOff()
{
    const bool allow = m_allowSwitchOff;
    // Lifted for the loop, since Toggle::Set would otherwise turn the last one straight back on.
    m_allowSwitchOff = true;
    for (auto* toggle : toggles())
        toggle->SetIsOn(false);
    m_allowSwitchOff = allow;
}

void ToggleGroup::EnsureValidState()
{
    auto all = toggles();
    if (!m_allowSwitchOff && !AnyTogglesOn() && !all.empty()) {
        all.front()->SetIsOn(true);
        // Toggle::Set skips the group while either is inactive, so the others are told here as
        // well.
        NotifyToggleOn(all.front(), true);
    }
    auto on = ActiveToggles();
    // The first in registration order stays on: of A, B and C, B and C go off.
    for (size_t i = 1; i < on.size(); ++i)
        on[i]->SetIsOn(false);
}

}
