#pragma once
// The editor's bottom menu and crop frame: turns the mode buttons' activation displays on and off by name, and
// moves the crop frame's edges. The frame is a rectangle stretched over the displayed image; its offsets are the
// crop's insets in display units (offsetMin = left, bottom; offsetMax = -right, -top).
//
//   ui.ActivateButton("TransformButton");
//   ui.EditCropFrame(scaleFactor, shownRect, 0, 0, -40, 0);   // the right edge 40 pixels in

#include "Engine/Core/Object.h"
#include "Engine/Render/Rect.h"

#include <string>

namespace Engine {
class GameObject;
namespace UI {
class RectTransform;
class Slider;
}
}

namespace Corvane::Scripts::Tools::ImageEdition {

class EditModeUIHandler {
public:
    // The frame keeps at least this many display units between opposite edges.
    static constexpr float kMinimumCropSize = 100;

    void ActivateButton(const std::string& buttonName) const;
    void DeactivateButton(const std::string& buttonName) const;
    // The frame covers the whole image again.
    void ResetCropFrame() const;
    // Each edge given in image pixels (left and bottom inwards positive, top and right inwards negative; 0 leaves
    // the edge) moves to its floored inset in display units unless that would leave the image or bring it within
    // kMinimumCropSize of the opposite edge; then it stays where it is.
    void EditCropFrame(float scaleFactor, Engine::Rect maxRect, float left, float top, float right, float bottom) const;

    Engine::WeakPtr<Engine::GameObject> bottomMenu;
    Engine::WeakPtr<Engine::UI::RectTransform> cropFrame;
    Engine::WeakPtr<Engine::UI::Slider> brightnessSlider;
    Engine::WeakPtr<Engine::UI::Slider> rotationSlider;
};

}
