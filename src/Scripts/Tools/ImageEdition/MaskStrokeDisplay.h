#pragma once
// The mask brush's overlay over the edited image, and where the finger is on it. It draws the stroke in its point
// buffer (local points in display units, z the brush radius) as the brush paints it into the image: a disc at each
// point and a band between consecutive ones. Its pointer handlers only note whether a finger that went down on it
// is still down and where it is now; MaskingHandler reads that once a frame.

#include "Engine/Render/Vector2.h"
#include "Engine/Render/Vector3.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/IEventSystemHandlers.h"

#include <vector>

namespace Corvane::Scripts::Tools::ImageEdition {

class MaskStrokeDisplay : public Engine::UI::Graphic,
                          public Engine::UI::IPointerDownHandler,
                          public Engine::UI::IPointerUpHandler,
                          public Engine::UI::IInitializePotentialDragHandler,
                          public Engine::UI::IDragHandler {
public:
    // The stroke to draw; empty draws nothing.
    void SetPoints(std::vector<Engine::Vector3> points);
    const std::vector<Engine::Vector3>& points() const { return m_points; }

    bool isPressed() const { return m_pressed; }
    // Screen position of the finger while pressed.
    Engine::Vector2 pointerPosition() const { return m_pointer; }
    // For a finger that a test or the page lifts without an event (the page hides).
    void Release() { m_pressed = false; }

    void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
    void OnPointerUp(Engine::UI::PointerEventData& eventData) override;
    void OnInitializePotentialDrag(Engine::UI::PointerEventData& eventData) override;
    void OnDrag(Engine::UI::PointerEventData& eventData) override;

protected:
    void OnDisable() override;
    void OnPaint(Engine::Painter& painter) override;

private:
    std::vector<Engine::Vector3> m_points;
    bool m_pressed = false;
    int m_pointerId = 0;
    Engine::Vector2 m_pointer;
};

}
