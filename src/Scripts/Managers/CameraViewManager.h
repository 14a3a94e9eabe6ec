#pragma once
// The live camera preview on the capture page: chooses the device and the frame size, shows the frames (one
// texture shared with CameraRendering's copy), zooms with a pinch, sets the focus point with a touch, and pauses
// or stops the camera as the pages above it come and go.
//
// Device: the first that is not front-facing (all front-facing: the last one). Size: 1280 x 720, or the first of
// the widest sizes the device lists. The zoom is preview pixels per frame pixel, kept in [minZoomFactor, maxZoom];
// minZoomFactor fits the frame in the available area ("ImageResizer"), turned when the frames come turned a
// quarter. The camera runs only while the preview is shown; touches count only while the capture page is the one
// page on, and "Screen_Resultat" pauses the camera.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Render/Rect.h"
#include "Engine/Render/Vector2.h"
#include "Engine/Render/Vector3.h"
#include "Platform/Camera/CameraDevice.h"

#include <memory>
#include <optional>

namespace Engine {
class Texture2D;
namespace UI {
class RawImage;
class RectTransform;
}
}

namespace Corvane::Scripts::Managers {

class CameraViewManager : public Engine::Component {
public:
    static constexpr float kFocusMinimumHeight = 600;  // screen pixels above the bottom edge
    static constexpr int kFramesPerSecond = 60;
    static constexpr int kMinimumFrameWidth = 100;      // narrower: no frame yet

    // The device the camera starts on; nothing when the list is empty.
    static std::optional<Platform::CameraDevice> ChooseDevice(const std::vector<Platform::CameraDevice>& devices);
    // 1280 x 720 unless the device lists sizes: then the first of the widest.
    static Engine::Vector2 ChooseResolution(const Platform::CameraDevice& device);

    void StartCamera();

    Engine::WeakPtr<Engine::UI::RectTransform> rectTransform;
    Engine::WeakPtr<Engine::UI::RawImage> image;
    Engine::WeakPtr<Engine::UI::RawImage> cropImage;
    Engine::WeakPtr<Engine::UI::RectTransform> imageResizerFrame;
    std::optional<Platform::CameraDevice> activeCameraDevice;
    std::shared_ptr<Engine::Texture2D> activeCameraTexture;
    Engine::Vector2 activeCameraResolution { 1280, 720 };
    Engine::Vector3 rotationVector;
    Engine::Rect defaultRect { 0, 0, 1, 1 };
    Engine::Rect fixedRect { 0, 1, 1, -1 };
    Engine::Vector2 availableScreenResolution;
    float zoomFactor = 1;
    float minZoomFactor = 1;
    int maxZoom = 4;

    void OnApplicationFocus(bool focused) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Takes the camera's newest frame into the texture; false while there is none at all.
    void TakeFrame();
    void FitZoom();
    void HandleTouches();
    bool IsResultPageActive() const;

    int m_frameRotation = 0;
    bool m_frameMirrored = false;
};

}
