/*
 * Turns a finger's path over the mask display into a brush stroke and paints it into the page's
 * image. HandleMaskingInput gathers the path in two parallel lists, points for the overlay and
 * renderPoints for the image, and starts WaitForRelease, which calls ApplyDrawing once the finger
 * is up. The overlay buffer exists from ResetBuffers to ReleaseBuffer, so a stroke's first point
 * needs ResetBuffers before it.
 */
#include "Scripts/Tools/ImageEdition/MaskingHandler.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RectTransformUtility.h"
#include "Engine/UI/Slider.h"
#include "Scripts/Screens/ScreenImageEditionManager.h"
#include "Scripts/Tools/ImageEdition/EditionRendering.h"
#include "Scripts/Tools/ImageEdition/MaskStrokeDisplay.h"

#include <cmath>

namespace Corvane::Scripts::Tools::ImageEdition {

float MaskingHandler::BrushPercentage(int index)
{
    switch (index) {
    case 0:
        return 1;
    case 1:
        return 2;
    case 2:
        return 4;
    default:
        return 7;
    }
}

void MaskingHandler::InitializeUI()
{
    if (auto* display = maskDisplay.get())
        display->gameObject()->SetActive(true);
    if (auto* slider = brushSlider.get())
        slider->gameObject()->SetActive(true);
    if (auto* info = maskingInfo.get())
        info->SetActive(true);
    OnBrushSliderValueChanged(1);
}

void MaskingHandler::OnBrushSliderValueChanged(int index)
{
    auto* edition = page.get();
    if (!maskDisplay || !edition)
        return;
    const auto* pageRect = Engine::UI::RectTransform::Of(edition->gameObject());
    const float pageHeight = pageRect ? pageRect->rect().height : 0;
    // Rounded up, so a positive page height never gives a zero radius: index 1 on a page 810 high
    // is 16.2, kept as 17.
    brushSize = int(std::ceil(BrushPercentage(index) / 100 * pageHeight));
    if (auto* slider = brushSlider.get(); slider && slider->value() != float(index))
        slider->SetValueWithoutNotify(float(index));
}

void MaskingHandler::HandleMaskingInput()
{
    auto* display = maskDisplay.get();
    auto* edition = page.get();
    if (!display || !edition || !display->isPressed())
        return;
    auto* rect = display->rectTransform();
    Engine::Vector2 local;
    if (!Engine::UI::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, display->pointerPosition(), local))
        return;
    // The local point with the rectangle centred on its pivot.
    const Engine::Vector2 size = rect->rect().size();
    local = local - rect->rect().center();
    // A finger on or past the edge adds no point, but the stroke stays open and goes on if it
    // comes back.
    if (std::abs(local.x) >= size.x / 2 || std::abs(local.y) >= size.y / 2)
        return;

    // No release is being waited for, so this point opens a stroke. The lists are emptied here
    // because ApplyDrawing leaves them filled.
    if (!releaseWait) {
        releaseWait = edition->StartCoroutine(WaitForRelease());
        ResetBuffers();
    }
    const float s = edition->scaleFactor > 0 ? edition->scaleFactor : 1;
    const Engine::Vector3 overlay { local.x, local.y, float(brushSize) };
    if (!points.empty() && points.back().x == overlay.x && points.back().y == overlay.y)
        return;
    if (points.size() >= kMaxPoints) {
        // The buffer is full: paint what it holds and go on from its last point as a new stroke.
        const Engine::Vector3 lastOverlay = points.back(), lastImage = renderPoints.back();
        // ApplyDrawing drops the overlay buffer and ResetBuffers makes it anew, so this order
        // keeps the write to *pointBuffer below valid.
        ApplyDrawing();
        ResetBuffers();
        points.push_back(lastOverlay);
        renderPoints.push_back(lastImage);
    }
    points.push_back(overlay);
    *pointBuffer = points;
    display->SetPoints(*pointBuffer);
    const Engine::Vector2 imageSize = size * (1 / s);
    // With s 0.5, a 400 x 600 display, local (100, -50) and brush 10, the image is 800 x 1200 and
    // the point is (600, 500) with radius 20.
    renderPoints.push_back({ local.x / s + imageSize.x / 2, local.y / s + imageSize.y / 2, float(brushSize) / s });
}

void MaskingHandler::CloseMaskMode()
{
    if (auto* display = maskDisplay.get()) {
        display->SetPoints({});
        display->gameObject()->SetActive(false);
    }
    if (auto* slider = brushSlider.get())
        slider->gameObject()->SetActive(false);
    if (auto* info = maskingInfo.get())
        info->SetActive(false);
    // Stopped before ApplyDrawing can run, so a stroke still under way is dropped, not painted.
    releaseWait.Stop();
    points.clear();
    renderPoints.clear();
    ReleaseBuffer();
}

void MaskingHandler::ApplyDrawing()
{
    auto* edition = page.get();
    auto* renderer = EditionRendering::instance.get();
    const auto shown = edition ? edition->DisplayedImage() : nullptr;
    if (!edition || !shown || renderPoints.empty())
        return;
    if (!renderer) {
        Engine::Debug::LogError("Mask stroke not painted: no edition renderer");
        return;
    }
    edition->UpdateImageDisplayAndInfos(renderer->CaptureMaskedImage(*shown, renderPoints), Screens::BaseTexture::Update);
    ReleaseBuffer();
    if (auto* display = maskDisplay.get())
        display->SetPoints({});
    edition->hasEditionToSave = true;
    // Comes after the display update, so the undo state is taken with the painted image in place.
    edition->SaveMementoState();
    edition->hasDrawing = true;
}

void MaskingHandler::ResetBuffers()
{
    points.clear();
    renderPoints.clear();
    pointBuffer.emplace();
    // Room for a full stroke at once, so copying points in on each new point needs no
    // reallocation.
    pointBuffer->reserve(kMaxPoints);
}

void MaskingHandler::ReleaseBuffer() { pointBuffer.reset(); }

Engine::Routine MaskingHandler::WaitForRelease()
{
    Engine::WeakPtr<MaskStrokeDisplay> display = maskDisplay;
    // A display that is gone counts as a lifted finger; otherwise the wait would never end.
    Engine::WaitUntil lifted([display] { return !display || !display->isPressed(); });
    co_await lifted;
    ApplyDrawing();
}

}
