#pragma once
// A widget that reports clicks: onClick runs when a press ends over it, while it is active and interactable.

#include "Engine/UI/Selectable.h"
#include "Engine/UI/UIEvent.h"

namespace Engine::UI {

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    // Clicks it as a finger would (nothing when inactive or not interactable).
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;
};

}
