/*
 * Switches the editor between its modes and turns a pending crop or rotation into a new image.
 * Each mode button goes through EndCurrentEdit, which acts on m_mode, before the new mode is
 * recorded and its controls are shown. Images reach the page through UpdateImageDisplayAndInfos,
 * whether they come from a crop, a rotation or the undo history. The widgets and the page are weak
 * pointers, checked before use, while uiHandler and maskingHandler are plain pointers that must be
 * set before a mode is opened or closed.
 */
#include "Scripts/Tools/ImageEdition/EditModeHandler.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Scripts/Screens/ScreenImageEditionManager.h"
#include "Scripts/Tools/ImageEdition/EditModeUIHandler.h"
#include "Scripts/Tools/ImageEdition/EditionImageDisplay.h"
#include "Scripts/Tools/ImageEdition/EditionRendering.h"
#include "Scripts/Tools/ImageEdition/MaskStrokeDisplay.h"
#include "Scripts/Tools/ImageEdition/MaskingHandler.h"

namespace Corvane::Scripts::Tools::ImageEdition {

namespace {

void SetShown(Engine::GameObject* object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

}

void EditModeHandler::OnTransformButtonClick()
{
    if (m_mode == EditionMode::Transform) {
        // A second press drops the pending crop: CloseTransformMode resets the frame without
        // capturing it, which EndCurrentEdit does.
        CloseTransformMode();
        return;
    }
    // Has to come before m_mode changes, since EndCurrentEdit reads it to know which edit to
    // finish.
    EndCurrentEdit();
    uiHandler->ActivateButton("TransformButton");
    m_mode = EditionMode::Transform;
    SetShown(uiHandler->cropFrame ? uiHandler->cropFrame->gameObject() : nullptr, true);
    SetShown(uiHandler->rotationSlider ? uiHandler->rotationSlider->gameObject() : nullptr, true);
}

void EditModeHandler::CloseTransformMode()
{
    SetShown(uiHandler->cropFrame ? uiHandler->cropFrame->gameObject() : nullptr, false);
    uiHandler->ResetCropFrame();
    uiHandler->DeactivateButton("TransformButton");
    CloseRotationMode();
    m_mode = EditionMode::None;
}

void EditModeHandler::CloseRotationMode()
{
    // The page is told of the zero angle directly, because the slider below is then put back
    // without notifying its listeners.
    if (auto* edition = page.get())
        edition->OnRotationSliderValueChanged(0);
    if (auto* slider = uiHandler->rotationSlider.get()) {
        slider->SetValueWithoutNotify(0);
        slider->gameObject()->SetActive(false);
    }
    if (auto* display = maskingHandler->maskDisplay.get(); display && display->gameObject()->activeSelf())
        display->gameObject()->SetActive(false);
}

void EditModeHandler::OnBrightnessButtonClick()
{
    if (m_mode == EditionMode::Brightness) {
        CloseBrightnessMode();
        return;
    }
    EndCurrentEdit();
    uiHandler->ActivateButton("BrightnessButton");
    m_mode = EditionMode::Brightness;
    SetShown(uiHandler->brightnessSlider ? uiHandler->brightnessSlider->gameObject() : nullptr, true);
}

void EditModeHandler::CloseBrightnessMode()
{
    SetShown(uiHandler->brightnessSlider ? uiHandler->brightnessSlider->gameObject() : nullptr, false);
    uiHandler->DeactivateButton("BrightnessButton");
    m_mode = EditionMode::None;
}

void EditModeHandler::OnMaskButtonClick()
{
    if (m_mode == EditionMode::Masking) {
        CloseMaskMode();
        return;
    }
    // Leaving Transform goes through CloseRotationMode, which hides the stroke overlay, so the old
    // mode is ended before InitializeUI prepares the brush.
    EndCurrentEdit();
    m_mode = EditionMode::Masking;
    maskingHandler->InitializeUI();
    uiHandler->ActivateButton("MaskButton");
}

void EditModeHandler::CloseMaskMode()
{
    maskingHandler->CloseMaskMode();
    uiHandler->DeactivateButton("MaskButton");
    m_mode = EditionMode::None;
}

// Runs the three closings whatever the current mode is, and takes no crop: a frame that was moved
// but not yet captured is reset. Call EndCurrentEdit first where the crop should be kept.
void EditModeHandler::CloseAllModes()
{
    CloseTransformMode();
    CloseBrightnessMode();
    CloseMaskMode();
}

void EditModeHandler::EndCurrentEdit()
{
    switch (m_mode) {
    case EditionMode::Masking:
        CloseMaskMode();
        return;
    case EditionMode::Brightness:
        CloseBrightnessMode();
        return;
    case EditionMode::None:
        return;
    case EditionMode::Transform:
        break;
    }
    auto* edition = page.get();
    const auto shown = edition ? edition->DisplayedImage() : nullptr;
    auto* frame = uiHandler->cropFrame.get();
    if (!shown || !frame) {
        CloseTransformMode();
        return;
    }
    // Captured while the frame still has its offsets; CloseTransformMode resets them, so it comes
    // last on every path.
    auto cropped = EditionRendering::CaptureCroppedImage(*frame, *shown, edition->scaleFactor);
    // Both axes must be within the tolerance for the crop to be dropped. For a 1000 x 800 image,
    // 998 x 799 is ignored, while 997 x 800 is taken.
    if (cropped->height() >= shown->height() - kCropTolerance && cropped->width() >= shown->width() - kCropTolerance) {
        CloseTransformMode();
        return;
    }
    edition->UpdateImageDisplayAndInfos(std::move(cropped), Screens::BaseTexture::Update);
    edition->hasEditionToSave = true;
    edition->hasCrop = true;
    // Saved after the display is updated, because SaveMementoState copies whatever image the page
    // shows at that moment.
    SaveMementoState();
    CloseTransformMode();
}

// Renders from baseTexture at the full angle, not from the image already turned, so repeated
// rotations don't resample each other's result. For that reason the update passes
// BaseTexture::Keep, where a crop passes Update.
void EditModeHandler::ApplyRotation()
{
    auto* edition = page.get();
    auto* display = imageDisplay.get();
    if (!edition || !display)
        return;
    auto* rect = display->rectTransform();
    if (!rect || rect->localEulerAngles().z == 0)
        return;
    edition->totalRotation = edition->currentRotation;
    edition->hasEditionToSave = true;
    if (edition->baseTexture)
        edition->UpdateImageDisplayAndInfos(EditionRendering::CaptureRotatedImage(float(edition->totalRotation), *edition->baseTexture), Screens::BaseTexture::Keep);
    // The turn is now in the pixels, so the display's own angle goes back to zero; otherwise the
    // image would appear turned twice.
    rect->SetLocalEulerAngles({ 0, 0, 0 });
}

void EditModeHandler::SaveMementoState()
{
    auto* edition = page.get();
    if (const auto shown = edition ? edition->DisplayedImage() : nullptr)
        caretaker.SaveState(ImageMemento(*shown));
}

void EditModeHandler::Undo()
{
    if (auto memento = caretaker.Undo())
        ApplyMemento(*memento);
}

void EditModeHandler::Redo()
{
    if (auto memento = caretaker.Redo())
        ApplyMemento(*memento);
}

// Saves no state itself, so stepping through the history doesn't add to it. A memento without an
// image changes nothing.
void EditModeHandler::ApplyMemento(const ImageMemento& memento)
{
    // A fresh copy: the state stays in the history untouched, whatever the editor does with what it shows.
    if (auto* edition = page.get(); edition && memento.imageState())
        edition->UpdateImageDisplayAndInfos(std::make_shared<Engine::Texture2D>(*memento.imageState()), Screens::BaseTexture::Update);
}

}
