/*
 * Takes a photo by rendering the camera area into a texture. Resize has to run first, because it
 * makes the texture whose size Capture uses. Capture then renders, turns the image to suit the
 * device and starts HandOver, which gives it to the OCR manager and marks the edition page as
 * having something to save.
 */
#include "Scripts/Tools/Rendering/CameraRendering.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Screen.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIRenderer.h"
#include "Scripts/Managers/OCRManager.h"
#include "Scripts/Screens/ScreenImageEditionManager.h"
#include "Scripts/Tools/Rendering/TextureTools.h"

#include <cmath>

namespace Corvane::Scripts::Tools::Rendering {

void CameraRendering::Resize(Engine::Vector2 actualTextureSize, Engine::Vector2 availableScreenSize)
{
    const int targetWidth = int(std::lround(availableScreenSize.x));
    const int targetHeight = int(std::lround(availableScreenSize.y));
    if (!renderedTexture || renderedTexture->width() != targetWidth) {
        format = RenderingTools::GetCompatibleFormat(RenderTextureFormat::ARGB32);
        renderedTexture = std::make_shared<Engine::Texture2D>(std::max(0, targetWidth), std::max(0, targetHeight));
        if (auto* area = Engine::UI::RectTransform::Of(captureCamera.get()))
            area->SetSizeDelta({ float(targetWidth), float(targetHeight) });
    }
    if (auto* copy = textureRawImage.get()) {
        auto* rect = copy->rectTransform();
        // The size is written only when it really differs; the small tolerance ignores float
        // rounding.
        if ((rect->sizeDelta() - actualTextureSize).magnitude() > 1e-5f)
            rect->SetSizeDelta(actualTextureSize);
    }
}

void CameraRendering::Capture()
{
    if (!renderedTexture || !captureCamera) {
        Engine::Debug::LogError("No photo taken: the camera preview has not been laid out yet");
        return;
    }
    width = float(renderedTexture->width());
    height = float(renderedTexture->height());
    // Up to here the texture only supplies the size; the rendered image now takes its place with
    // the same dimensions.
    renderedTexture = Engine::UI::UIRenderer::RenderToTexture(captureCamera.get(), renderedTexture->width(), renderedTexture->height(), Engine::Color::black());
    auto image = TextureTools::RotateTextureAccordingToDeviceOrientation(renderedTexture, OrientationAgainstLayout());
    static_cast<void>(StartCoroutine(HandOver(std::move(image))));
}

Engine::DeviceOrientation CameraRendering::OrientationAgainstLayout()
{
    // A window of 1920 by 1080 counts as Portrait whatever the device reports; a square or taller
    // one uses the device's own orientation.
    if (Engine::Screen::width() > Engine::Screen::height())
        return Engine::DeviceOrientation::Portrait;
    return Engine::Input::deviceOrientation();
}

// The image is taken by value, so the coroutine owns its share of it after Capture has returned.
Engine::Routine CameraRendering::HandOver(std::shared_ptr<Engine::Texture2D> image)
{
    if (auto* ocr = Managers::OCRManager::instance.get())
        ocr->SetOCRTextureToProcess(std::move(image));
    else
        Engine::Debug::LogError("Photo not handed on: no OCR manager");
    // The edition page may not exist yet when the photo is taken, and the flag lives on its
    // instance. The wait has no time limit.
    Engine::WaitUntil editionPage([] { return static_cast<bool>(Screens::ScreenImageEditionManager::instance); });
    co_await editionPage;
    Screens::ScreenImageEditionManager::instance->hasEditionToSave = true;
}

}
