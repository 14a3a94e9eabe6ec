/*
 * Holds an on/off state, shows it through a graphic's alpha and lets an optional group overrule
 * changes. Clicks and setters meet in Set, which stores the state, consults the group, then
 * updates the graphic and notifies. The toggle is registered with its group while enabled.
 */
#include "Engine/UI/Toggle.h"

#include "Engine/UI/Graphic.h"
#include "Engine/UI/ToggleGroup.h"

namespace Engine::UI {

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    if (auto* group = m_group.get())
        group->Register(this);
    PlayEffect();
}

void Toggle::OnDisable()
{
    if (auto* group = m_group.get())
        group->Unregister(this);
    Selectable::OnDisable();
}

void Toggle::SetGroup(ToggleGroup* group)
{
    if (auto* old = m_group.get(); old && old != group)
        old->Unregister(this);
    m_group = group;
    if (group && isActiveAndEnabled()) {
        group->Register(this);
        // A toggle that joins while on wins: the others are turned off and their listeners run.
        if (m_isOn)
            group->NotifyToggleOn(this, true);
    }
}

void Toggle::SetGraphic(Graphic* graphic)
{
    m_graphic = graphic;
    PlayEffect();
}

void Toggle::Set(bool value, Notify notify)
{
    if (m_isOn == value)
        return;
    const bool was = m_isOn;
    // Stored before the group is asked, because AnyTogglesOn reads it. It also lets the others
    // switch off, since they then find this one on.
    m_isOn = value;
    if (auto* group = m_group.get(); group && group->isActiveAndEnabled() && IsActive()) {
        if (m_isOn || (!group->AnyTogglesOn() && !group->allowSwitchOff())) {
            m_isOn = true;
            group->NotifyToggleOn(this, notify == Notify::Yes);
        }
    }
    if (m_isOn == was)
        return; // the group kept its last toggle on: nothing changed
    PlayEffect();
    if (notify == Notify::Yes)
        onValueChanged.Invoke(m_isOn);
}

void Toggle::PlayEffect()
{
    if (auto* graphic = m_graphic.get())
        graphic->CrossFadeAlpha(m_isOn ? 1.0f : 0.0f, 0, FadeTime::Unscaled);
}

void Toggle::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left)
        return;
    SetIsOn(!m_isOn);
}

}
