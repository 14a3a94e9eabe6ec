#pragma once
// One handle of the crop frame. When shown it records its screen position (the frame then covers the whole
// image); dragged, it moves its own edges of the frame to the finger's distance from that position, in image
// pixels, through the edition page's EditCropFrame. While pressed its inner circle (its first child's image)
// takes the selected colour and the frame's material names it.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Render/Color.h"
#include "Engine/Render/Vector2.h"
#include "Engine/UI/IEventSystemHandlers.h"
#include "Scripts/Tools/ImageEdition/DotType.h"

namespace Engine::UI {
class Canvas;
}

namespace Corvane::Scripts::Tools::ImageEdition {

class CropFrame;

class CropDot : public Engine::Component,
                public Engine::UI::IPointerDownHandler,
                public Engine::UI::IPointerUpHandler,
                public Engine::UI::IInitializePotentialDragHandler,
                public Engine::UI::IDragHandler {
public:
    // The edges this handle moves for a finger dx, dy image pixels from where the handle was shown.
    struct Edges {
        float left = 0, top = 0, right = 0, bottom = 0;
    };
    static Edges EdgesFor(DotType dotType, float dx, float dy);

    void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
    void OnPointerUp(Engine::UI::PointerEventData& eventData) override;
    void OnInitializePotentialDrag(Engine::UI::PointerEventData& eventData) override;
    void OnDrag(Engine::UI::PointerEventData& eventData) override;

    DotType dotType = DotType::TopLeft;
    Engine::Vector2 initialDotPosition;
    bool isDragging = false;
    Engine::WeakPtr<Engine::UI::Canvas> Canvas;
    Engine::WeakPtr<CropFrame> frame;
    Engine::Color innerCircleBaseColor { 1, 1, 1, 1 };
    Engine::Color innerCircleSelectedColor { 1, 0.92156863f, 0.015686275f, 1 };

protected:
    void OnEnable() override;

private:
    void SetInnerColor(Engine::Color color) const;
};

}
