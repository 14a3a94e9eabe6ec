/*
 * Runs the camera preview from device choice to on-screen layout. StartCamera picks a device and
 * size and shows a placeholder texture; each Update then copies in the newest frame, refits the
 * zoom if the area changed, handles touches or pauses, and lays out both images. FitZoom derives
 * the minimum zoom from the frame size, the frame rotation and the available area, so a change in
 * one of these must be followed by FitZoom and a reset of zoomFactor. Enabling and disabling the
 * component start and stop the camera.
 */
#include "Scripts/Managers/CameraViewManager.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Screen.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectTransform.h"
#include "Platform/Camera/ICamera.h"
#include "Platform/Services/PlatformServices.h"
#include "Scripts/Tools/Rendering/CameraRendering.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Corvane::Scripts::Managers {

using Platform::PlatformServices;

std::optional<Platform::CameraDevice> CameraViewManager::ChooseDevice(const std::vector<Platform::CameraDevice>& devices)
{
    if (devices.empty())
        return std::nullopt;
    for (const auto& device : devices) {
        // Tests for "not front" rather than for one wanted facing, and list order decides among
        // several.
        if (device.facing != Platform::CameraFacing::Front)
            return device;
    }
    return devices.back();
}

Engine::Vector2 CameraViewManager::ChooseResolution(const Platform::CameraDevice& device)
{
    Engine::Vector2 chosen { 1280, 720 };
    // Starts from 0, not 1280, so a listed size replaces the default even when narrower: a device
    // listing only 640 x 480 gets 640 x 480.
    int widest = 0;
    for (const auto& size : device.resolutions) {
        // Strictly wider only: the first of the widest stays.
        if (size.width > widest) {
            widest = size.width;
            chosen = { float(size.width), float(size.height) };
        }
    }
    return chosen;
}

void CameraViewManager::Awake()
{
    rectTransform = Engine::UI::RectTransform::Of(gameObject());
    // References that are already set are kept; only missing ones are looked up.
    if (!image)
        image = GetComponent<Engine::UI::RawImage>();
    // Climbs from the parent upwards and takes the nearest ancestor that has such a child.
    for (auto* at = gameObject()->parent(); at && !imageResizerFrame; at = at->parent()) {
        if (auto* frame = at->FindChild("ImageResizer"))
            imageResizerFrame = Engine::UI::RectTransform::Of(frame);
    }
    if (!cropImage) {
        if (auto* rendering = Tools::Rendering::CameraRendering::instance.get())
            cropImage = rendering->textureRawImage;
    }
}

void CameraViewManager::OnEnable()
{
    // With no device listed, the first Update still calls StartCamera, because there is no texture
    // yet.
    if (!PlatformServices::Camera().Devices().empty())
        StartCamera();
}

void CameraViewManager::OnDisable()
{
    PlatformServices::Camera().Stop();
}

void CameraViewManager::OnApplicationFocus(bool focused)
{
    // Without the enabled check, regaining focus could play a camera that OnDisable has stopped.
    if (!activeCameraTexture || !isActiveAndEnabled())
        return;
    auto& camera = PlatformServices::Camera();
    if (focused)
        camera.Play();
    else
        camera.Pause();
}

void CameraViewManager::StartCamera()
{
    auto& camera = PlatformServices::Camera();
    camera.Stop();
    if (auto* frame = imageResizerFrame.get())
        availableScreenResolution = frame->rect().size();
    activeCameraDevice = ChooseDevice(camera.Devices());
    activeCameraResolution = activeCameraDevice ? ChooseResolution(*activeCameraDevice) : Engine::Vector2 { 1280, 720 };
    // Must come before FitZoom, which would otherwise swap the sides for the previous device's
    // angle.
    m_frameRotation = 0;
    FitZoom();
    zoomFactor = minZoomFactor;
    // A texture too small to show stands in until the first frame comes.
    activeCameraTexture = std::make_shared<Engine::Texture2D>(16, 16, Engine::Color::black());
    if (image)
        image->SetTexture(activeCameraTexture);
    if (cropImage)
        cropImage->SetTexture(activeCameraTexture);
    const std::string name = activeCameraDevice ? activeCameraDevice->name : std::string();
    // A failed start only warns. The placeholder is set by then, so Update does not start the
    // camera again but keeps asking for frames.
    if (!camera.Start(name, { int(activeCameraResolution.x), int(activeCameraResolution.y) }, kFramesPerSecond))
        Engine::Debug::LogWarning("The camera did not start: the preview waits for frames");
}

// Sets only the minimum; callers reset zoomFactor themselves. For a 1280 x 720 frame in a 1080 x
// 1920 area, an upright frame gives min(0.84, 2.67) = 0.84, and one turned by 90 gives min(1.5,
// 1.5) = 1.5.
void CameraViewManager::FitZoom()
{
    const float w = activeCameraResolution.x, h = activeCameraResolution.y;
    // Avoids a division by zero and keeps the previous minimum.
    if (w <= 0 || h <= 0)
        return;
    const Engine::Vector2 area = availableScreenResolution;
    // Frames that come turned a quarter fit with their sides swapped.
    const bool quarter = (m_frameRotation / 90) % 2 != 0;
    minZoomFactor = quarter ? std::min(area.y / w, area.x / h) : std::min(area.x / w, area.y / h);
}

void CameraViewManager::TakeFrame()
{
    Platform::CameraFrame frame;
    // The row copies below trust the stated size, so a buffer that is not exactly four bytes per
    // pixel is dropped and the last picture stays.
    if (!PlatformServices::Camera().TakeFrame(frame) || frame.width <= 0 || frame.height <= 0
        || frame.rgba.size() != size_t(frame.width) * size_t(frame.height) * 4)
        return;
    // A new rotation counts as a resize even at the same size, because the fitted zoom depends on
    // it.
    const bool resized = !activeCameraTexture || activeCameraTexture->width() != frame.width || activeCameraTexture->height() != frame.height
        || frame.rotationAngle != m_frameRotation;
    m_frameRotation = frame.rotationAngle;
    m_frameMirrored = frame.verticallyMirrored;
    if (resized) {
        // Both images still hold the old texture, so each must be given the new one. Frames of
        // unchanged size and rotation reuse the texture.
        activeCameraTexture = std::make_shared<Engine::Texture2D>(frame.width, frame.height);
        if (image)
            image->SetTexture(activeCameraTexture);
        if (cropImage)
            cropImage->SetTexture(activeCameraTexture);
        activeCameraResolution = { float(frame.width), float(frame.height) };
        FitZoom();
        zoomFactor = minZoomFactor;
    }
    // Frames come with their top row first; textures keep theirs from the bottom.
    auto pixels = activeCameraTexture->GetWritablePixelData();
    const size_t row = size_t(frame.width) * 4;
    for (int y = 0; y < frame.height; ++y)
        std::memcpy(reinterpret_cast<uint8_t*>(pixels.data()) + size_t(frame.height - 1 - y) * row, frame.rgba.data() + size_t(y) * row, row);
    activeCameraTexture->Apply();
}

// Looks for the result page among the siblings of this preview's page; a missing parent or page
// counts as not active.
bool CameraViewManager::IsResultPageActive() const
{
    auto* page = gameObject()->parent();
    auto* container = page ? page->parent() : nullptr;
    auto* result = container ? container->FindChild("Screen_Resultat") : nullptr;
    return result && result->activeSelf();
}

void CameraViewManager::Update()
{
    if (!activeCameraTexture) {
        StartCamera();
        return;
    }
    TakeFrame();
    // The 16-pixel placeholder is below this width, so layout and touches wait for a real frame.
    if (activeCameraTexture->width() < kMinimumFrameWidth)
        return;
    // A window turned or resized: the frame fits the new area.
    if (auto* frame = imageResizerFrame.get(); frame && (frame->rect().size() - availableScreenResolution).magnitude() > 0.5f) {
        // Stored so that the refit, which also discards the reader's pinch zoom, runs once per
        // change; differences up to half a pixel are ignored.
        availableScreenResolution = frame->rect().size();
        FitZoom();
        zoomFactor = minZoomFactor;
    }
    zoomFactor = std::clamp(zoomFactor, minZoomFactor, float(maxZoom));
    auto& camera = PlatformServices::Camera();

    // The capture page alone on: touches move the preview; a page over it takes them.
    auto* page = gameObject()->parent();
    auto* container = page ? page->parent() : nullptr;
    int activePages = 0;
    if (container) {
        for (size_t i = 0; i < container->childCount(); ++i)
            activePages += container->GetChild(i)->activeSelf() ? 1 : 0;
    }
    // This preview's own page is active while Update runs, so a count of one means no other page
    // is on.
    if (activePages == 1) {
        HandleTouches();
        // Resumes the camera after the result page paused it. Other pages on top only block
        // touches.
        if (!camera.IsPlaying())
            camera.Play();
    } else if (IsResultPageActive()) {
        camera.Pause();
    }

    // Turns the images by the opposite of the frame's angle to set the picture upright.
    rotationVector.z = -float(m_frameRotation);
    if (image)
        image->rectTransform()->SetLocalEulerAngles(rotationVector);
    if (cropImage)
        cropImage->rectTransform()->SetLocalEulerAngles(rotationVector);

    // Sized in the frame's own axes; the rotation above turns the result.
    const Engine::Vector2 shown = activeCameraResolution * zoomFactor;
    if (auto* rect = rectTransform.get()) {
        if ((rect->sizeDelta() - shown).magnitude() > 1e-5f)
            rect->SetSizeDelta(shown);
        // Once: centred above the bottom menu.
        if (rect->localPosition().x == 0 && rect->localPosition().y == 0) {
            // A position of exactly zero marks a preview not placed yet. A menu 200 high lifts it
            // by 100, after which this test no longer holds.
            if (auto* menu = page ? Engine::UI::RectTransform::Of(page->FindChild("BottomMenu")) : nullptr)
                rect->SetAnchoredPosition(rect->anchoredPosition() + Engine::Vector2 { 0, menu->rect().height / 2 });
        }
        if (cropImage)
            cropImage->rectTransform()->SetAnchoredPosition(rect->anchoredPosition());
    }
    if (cropImage) {
        if (auto* rendering = cropImage->gameObject()->GetComponentInParent<Tools::Rendering::CameraRendering>())
            rendering->Resize(shown, availableScreenResolution);
    }
    // The fixed rectangle starts at the top with a height of -1, which flips the picture
    // vertically.
    if (image)
        image->SetUVRect(m_frameMirrored ? fixedRect : defaultRect);
}

void CameraViewManager::HandleTouches()
{
    if (Engine::Input::touchCount() == 2) {
        const Engine::Touch a = Engine::Input::GetTouch(0), b = Engine::Input::GetTouch(1);
        // Subtracting each finger's last movement gives the earlier gap. A gap growing from 100 to
        // 200 doubles the zoom.
        const float before = Engine::Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
        const float now = Engine::Vector2::Distance(a.position, b.position);
        if (before <= 0)
            return;
        const float zoom = now / before * zoomFactor;
        // A step that would reach or pass a limit is dropped whole, not cut to the limit.
        if (zoom > minZoomFactor && zoom < float(maxZoom))
            zoomFactor = zoom;
    } else if (Engine::Input::touchCount() == 1) {
        const Engine::Touch touch = Engine::Input::GetTouch(0);
        // Only the start of a touch sets the focus, so dragging does not move it.
        if (touch.phase != Engine::TouchPhase::Began || !activeCameraDevice || !activeCameraDevice->isFocusPointSupported)
            return;
        // The focus point is passed as fractions of the screen: y = 1200 on a screen 2400 high
        // gives 0.5.
        if (touch.position.y > kFocusMinimumHeight)
            static_cast<void>(PlatformServices::Camera().SetFocusPoint(touch.position.x / float(Engine::Screen::width()),
                touch.position.y / float(Engine::Screen::height())));
    }
}

}
