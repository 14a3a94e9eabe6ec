#pragma once
// The crop frame's body: dragged, it follows the finger without leaving the image it is stretched over. Its
// material's "_SelectedPoint" names the handle being dragged (a DotType, -1 for none).

#include "Engine/Core/Component.h"
#include "Engine/UI/IEventSystemHandlers.h"
#include "Scripts/Tools/ImageEdition/DotType.h"

#include <optional>

namespace Corvane::Scripts::Tools::ImageEdition {

class CropFrame : public Engine::Component,
                  public Engine::UI::IPointerDownHandler,
                  public Engine::UI::IPointerUpHandler,
                  public Engine::UI::IDragHandler {
public:
    // Written only when it names another handle; none writes -1.
    void SetSelectedPointInShader(std::optional<DotType> dotType);
    int selectedPoint() const;

    void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
    void OnPointerUp(Engine::UI::PointerEventData& eventData) override;
    void OnDrag(Engine::UI::PointerEventData& eventData) override;

    bool isDragging = false;
};

}
