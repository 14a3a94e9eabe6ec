/*
 * Works out which of four states a widget is in and fades its target graphic to the matching
 * colour. Pointer, selection and setter calls change a flag or a setting, then go through
 * EvaluateAndTransition, which acts only when the state differs from m_shownState. Enabled widgets
 * are also kept in one shared list of weak pointers, so that RefreshAllStates can re-evaluate them
 * when something outside the widget has changed.
 */
#include "Engine/UI/Selectable.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/StaticStores.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Graphic.h"

#include <vector>

namespace Engine::UI {

namespace {

std::vector<WeakPtr<Selectable>>& All()
{
    static std::vector<WeakPtr<Selectable>> all;
    return all;
}

[[maybe_unused]] const bool s_resetRegistered = StaticStores::Register(&Selectable::ResetRegistry);

}

void Selectable::ResetRegistry() { All().clear(); }

void Selectable::Awake()
{
    if (!m_targetGraphic)
        m_targetGraphic = gameObject()->GetComponent<Graphic>();
}

void Selectable::OnEnable()
{
    // Dead entries and an earlier entry for this widget go first, so enabling again never lists it
    // twice.
    std::erase_if(All(), [this](const WeakPtr<Selectable>& w) { return !w || w.get() == this; });
    All().emplace_back(this);
    // -1 equals no state, so the next evaluation applies the colour even if the state is the one
    // last shown.
    m_shownState = -1;
    EvaluateAndTransition(true);
}

void Selectable::OnDisable()
{
    std::erase_if(All(), [this](const WeakPtr<Selectable>& w) { return !w || w.get() == this; });
    m_pointerDown = false;
    m_shownState = -1;
}

void Selectable::SetInteractable(bool value)
{
    if (value == m_interactable)
        return;
    m_interactable = value;
    // A widget switched off gives up the selection. The flag is already stored, so an evaluation
    // started from this call sees the new value.
    if (!value && EventSystem::current() && EventSystem::current()->currentSelectedGameObject() == gameObject())
        EventSystem::current()->SetSelectedGameObject(nullptr);
    EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const { return m_interactable && CanvasGroup::AllowsInteraction(gameObject()); }

void Selectable::SetColors(const ColorBlock& colors)
{
    if (colors == m_colors)
        return;
    m_colors = colors;
    m_shownState = -1;
    EvaluateAndTransition(true);
}

void Selectable::SetTransition(Transition transition)
{
    if (transition == m_transition)
        return;
    m_transition = transition;
    m_shownState = -1;
    EvaluateAndTransition(true);
}

void Selectable::SetTargetGraphic(Graphic* graphic)
{
    if (graphic == m_targetGraphic.get())
        return;
    m_targetGraphic = graphic;
    m_shownState = -1;
    EvaluateAndTransition(true);
}

Selectable::SelectionState Selectable::currentSelectionState() const
{
    // The order is the priority: disabled hides a press, and a press hides selection.
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (m_pointerDown)
        return SelectionState::Pressed;
    if (m_selected)
        return SelectionState::Selected;
    return SelectionState::Normal;
}

void Selectable::EvaluateAndTransition(bool instant)
{
    // Nothing is recorded while inactive; OnEnable evaluates afresh.
    if (!isActiveAndEnabled())
        return;
    // No pointer-up reaches a widget that cannot be used: a press it held ends here.
    if (!IsInteractable())
        m_pointerDown = false;
    const SelectionState state = currentSelectionState();
    // Stopping here keeps a repeated evaluation from restarting a fade that is under way.
    if (int(state) == m_shownState)
        return;
    // Recorded even when no tint follows, which is why the setters for colours, transition and
    // graphic reset it to -1 before evaluating.
    m_shownState = int(state);
    Graphic* graphic = m_targetGraphic.get();
    if (m_transition != Transition::ColorTint || !graphic)
        return;
    Color tint = m_colors.normalColor;
    switch (state) {
    case SelectionState::Pressed: tint = m_colors.pressedColor; break;
    case SelectionState::Selected: tint = m_colors.selectedColor; break;
    case SelectionState::Disabled: tint = m_colors.disabledColor; break;
    case SelectionState::Normal: break;
    }
    graphic->CrossFadeColor(tint * m_colors.colorMultiplier, instant ? 0 : m_colors.fadeDuration, FadeTime::Unscaled);
}

void Selectable::RefreshAllStates()
{
    // Iterates over a copy, so a widget enabled or disabled during the loop cannot invalidate the
    // iteration.
    auto all = All();
    for (auto& weak : all) {
        if (auto* selectable = weak.get())
            selectable->EvaluateAndTransition(false);
    }
}

void Selectable::OnPointerDown(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left)
        return;
    m_pointerDown = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left)
        return;
    m_pointerDown = false;
    EvaluateAndTransition(false);
}

void Selectable::OnSelect()
{
    m_selected = true;
    EvaluateAndTransition(false);
}

void Selectable::OnDeselect()
{
    m_selected = false;
    EvaluateAndTransition(false);
}

}
