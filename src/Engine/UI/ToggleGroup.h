#pragma once
// Keeps at most one of its toggles on; unless allowSwitchOff, exactly one while it has any (the first one is turned
// on when none is).

#include "Engine/UI/UIBehaviour.h"

#include <vector>

namespace Engine::UI {

class Toggle;

class ToggleGroup : public UIBehaviour {
public:
    bool allowSwitchOff() const { return m_allowSwitchOff; }
    void SetAllowSwitchOff(bool value) { m_allowSwitchOff = value; }

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    std::vector<Toggle*> toggles() const;
    void SetAllTogglesOff();
    // Turns the first toggle on when none is and switching off is not allowed.
    void EnsureValidState();

protected:
    void Start() override;
    void OnEnable() override;

private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    // `toggle` went on: the others go off, notifying their listeners when `notify`.
    void NotifyToggleOn(Toggle* toggle, bool notify);

    bool m_allowSwitchOff = false;
    std::vector<WeakPtr<Toggle>> m_toggles;
};

}
