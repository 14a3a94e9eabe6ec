/*
 * Runs onClick for a left click, or for Press once EventSystem agrees that the button takes
 * pointer events.
 */
#include "Engine/UI/Button.h"

#include "Engine/UI/EventSystem.h"

namespace Engine::UI {

void Button::Press()
{
    if (EventSystem::TakesPointerEvents(*this))
        onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button == PointerEventData::InputButton::Left)
        onClick.Invoke();
}

}
