#pragma once
// An on/off widget. A click flips it; onValueChanged(isOn) runs only when the state really changes.
// SetIsOnWithoutNotify changes it without running the listeners. In a group it is one of a set: turning it on
// turns the others off, and unless the group allows it, the last one on cannot be turned off. Its graphic (the
// check mark) shows while it is on.

#include "Engine/UI/Selectable.h"
#include "Engine/UI/UIEvent.h"

namespace Engine::UI {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    UIEvent<bool> onValueChanged;

    bool isOn() const { return m_isOn; }
    void SetIsOn(bool value) { Set(value, Notify::Yes); }
    void SetIsOnWithoutNotify(bool value) { Set(value, Notify::No); }
    ToggleGroup* group() const { return m_group.get(); }
    void SetGroup(ToggleGroup* group);
    Graphic* graphic() const { return m_graphic.get(); }
    void SetGraphic(Graphic* graphic);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    enum class Notify { No, Yes };
    void Set(bool value, Notify notify);
    void PlayEffect();

    bool m_isOn = false;
    WeakPtr<ToggleGroup> m_group;
    WeakPtr<Graphic> m_graphic;
};

}
