/*
 * Flips or clears the visibility of the activation display's object, which is itself the on/off
 * state; without a display both calls do nothing.
 */
#include "Scripts/UI/ActivableButton.h"

#include "Engine/UI/Image.h"

namespace Corvane::Scripts::UI {

void ActivableButton::Activate()
{
    if (auto* display = activationDisplay.get())
        display->gameObject()->SetActive(!display->gameObject()->activeSelf());
}

void ActivableButton::CloseButton()
{
    if (auto* display = activationDisplay.get())
        display->gameObject()->SetActive(false);
}

}
