#pragma once
// The off-screen capture of the camera preview. Its object is a root outside the canvas (so the screen never
// draws it) holding `textureRawImage`, a copy of the preview: the same frames at the preview's size, turn and
// position. Capture() renders that area, as framed on screen at the current zoom, into an image in software,
// turns it to the device orientation (against the layout) and hands it to the OCR manager; the camera photo then counts as an image
// to save.
//
//   CameraRendering::instance->Resize(frameSize * zoom, available);   // by the preview, every frame
//   CameraRendering::instance->Capture();                              // by OCRManager::GrabOCRTextureFromCamera

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Input/DeviceOrientation.h"
#include "Engine/Render/Vector2.h"
#include "Scripts/Tools/Rendering/RenderingTools.h"

#include <memory>

namespace Engine {
class Texture2D;
namespace UI {
class RawImage;
}
}

namespace Corvane::Scripts::Tools::Rendering {

class CameraRendering : public Engine::Component {
public:
    static inline Engine::StaticInstance<CameraRendering> instance;

    // A new render target when there is none or the available width changed; the copy takes the preview's size.
    void Resize(Engine::Vector2 actualTextureSize, Engine::Vector2 availableScreenSize);
    void Capture();
    // How the device is held against the page's layout: its orientation while the layout stays portrait, portrait
    // once the layout itself has turned with it (a desktop window made wider than tall), where nothing is sideways.
    static Engine::DeviceOrientation OrientationAgainstLayout();

    // The area rendered (its rectangle is the available area); the copy sits under it.
    Engine::WeakPtr<Engine::GameObject> captureCamera;
    Engine::WeakPtr<Engine::UI::RawImage> textureRawImage;
    std::shared_ptr<Engine::Texture2D> renderedTexture;
    RenderTextureFormat format = RenderTextureFormat::ARGB32;
    float width = 0;
    float height = 0;

protected:
    void Awake() override { instance.Set(this); }

private:
    Engine::Routine HandOver(std::shared_ptr<Engine::Texture2D> image);
};

}
