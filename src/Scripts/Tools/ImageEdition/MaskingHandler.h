#pragma once
// The mask brush of the edition page. While the mode is on, HandleMaskingInput (once a frame) takes the finger on
// the mask display, if it went down there and is still inside it, as the next point of the stroke: one point for
// the overlay (display units) and one for the image (pixels from the bottom-left corner, the brush radius in
// pixels). When the finger lifts, the stroke is painted into the image (ApplyDrawing), which becomes an undo state.
//
// A stroke holds at most kMaxPoints points, the size of the point buffer: a longer one is painted at that length
// and goes on as a new stroke from its last point, so nothing of it is lost. A finger that stays still adds no
// point.
//
//   masking.InitializeUI();             // the brush shown, size 1
//   masking.HandleMaskingInput();       // every frame in mask mode

#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "Engine/Render/Vector3.h"

#include <optional>
#include <vector>

namespace Engine {
class GameObject;
namespace UI {
class Slider;
}
}

namespace Corvane::Scripts::Screens {
class ScreenImageEditionManager;
}

namespace Corvane::Scripts::Tools::ImageEdition {

class MaskStrokeDisplay;

class MaskingHandler {
public:
    static constexpr size_t kMaxPoints = 1024;

    // The brush radius for a slider index, in percent of the page height (index 0, 1, 2; any other).
    static float BrushPercentage(int index);

    void InitializeUI();
    void OnBrushSliderValueChanged(int index);
    void HandleMaskingInput();
    void CloseMaskMode();
    void ApplyDrawing();

    Engine::WeakPtr<Screens::ScreenImageEditionManager> page;
    Engine::WeakPtr<MaskStrokeDisplay> maskDisplay;
    Engine::WeakPtr<Engine::GameObject> maskingInfo;
    Engine::WeakPtr<Engine::UI::Slider> brushSlider;
    std::vector<Engine::Vector3> points;
    std::vector<Engine::Vector3> renderPoints;
    // The overlay's point buffer while a stroke is under way.
    std::optional<std::vector<Engine::Vector3>> pointBuffer;
    int brushSize = 10;
    Engine::RoutineHandle releaseWait;

private:
    void ResetBuffers();
    void ReleaseBuffer();
    Engine::Routine WaitForRelease();
};

}
