#include "Engine/UI/Button.h"

namespace Engine::UI {

void Button::Press()
{
    if (!IsActive() || !IsInteractable())
        return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left)
        return;
    Press();
}

}
