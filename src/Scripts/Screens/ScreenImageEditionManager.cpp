/*
 * Takes a captured image through a timed preview, optional editing and the hand-over to
 * OCRManager. SetPreview starts the countdown: left alone, AutoStopEdit sets isDoneEditing, while
 * a tap handled by OnPreviewClick stops it and opens the editor. EndEditing then applies the
 * pending crop, bakes the brightness and gives the image to OCRManager before it sets the same
 * flag, on which the capture flow waits. The edit handlers hold the modes and the undo history,
 * and this component holds the textures, scale and rotation. OnDisable resets that state for the
 * next image.
 */
#include "Scripts/Screens/ScreenImageEditionManager.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Scripts/Analytics.h"
#include "Scripts/Managers/OCRManager.h"
#include "Scripts/Tools/ImageEdition/EditModeHandler.h"
#include "Scripts/Tools/ImageEdition/EditModeUIHandler.h"
#include "Scripts/Tools/ImageEdition/EditionImageDisplay.h"
#include "Scripts/Tools/ImageEdition/EditionRendering.h"
#include "Scripts/Tools/ImageEdition/MaskStrokeDisplay.h"
#include "Scripts/Tools/ImageEdition/MaskingHandler.h"
#include "Scripts/Tools/Router/PageRouter.h"
#include "Scripts/UI/LoaderManager.h"

#include <algorithm>
#include <cmath>

namespace Corvane::Scripts::Screens {

namespace ImageEdition = Tools::ImageEdition;
using Tools::ImageEdition::EditionMode;

ScreenImageEditionManager::ScreenImageEditionManager()
    : m_uiHandler(std::make_unique<ImageEdition::EditModeUIHandler>())
    , m_maskingHandler(std::make_unique<ImageEdition::MaskingHandler>())
    , m_editModeHandler(std::make_unique<ImageEdition::EditModeHandler>())
{
    // The mode handler only borrows the other two. All three belong to this component, so the raw
    // pointers must not be used beyond its life.
    m_editModeHandler->uiHandler = m_uiHandler.get();
    m_editModeHandler->maskingHandler = m_maskingHandler.get();
}
// Defined here because unique_ptr needs the complete handler types to delete them, and this file
// includes them.
ScreenImageEditionManager::~ScreenImageEditionManager() = default;

void ScreenImageEditionManager::Awake()
{
    instance.Set(this);
    Engine::WeakPtr<ScreenImageEditionManager> self(this);
    // The tools take the layout's references as they are when the page wakes.
    m_uiHandler->bottomMenu = BottomMenu;
    m_uiHandler->cropFrame = cropFrame;
    m_uiHandler->brightnessSlider = brightnessSlider;
    m_uiHandler->rotationSlider = rotationSlider;
    m_maskingHandler->page = self;
    m_maskingHandler->maskDisplay = maskDisplay;
    m_maskingHandler->maskingInfo = maskingInfo;
    m_maskingHandler->brushSlider = brushSlider;
    m_editModeHandler->imageDisplay = imageEditionDisplay;
    m_editModeHandler->page = self;
    // SlideOut moves the frame off to the left, so its layout position is recorded once, before
    // any animation, for OnEnable to restore.
    if (auto* frame = capturePreviewFrame.get())
        originalCaptureFramePosition = { frame->anchoredPosition().x, frame->anchoredPosition().y, 0 };

    // A loader waiting for the edit closes once it is done, or once the page is no longer shown (cancelled, or
    // handed on and hidden by the processing page).
    UI::LoaderManager::sources.isDoneEditing = [self] { return self && (self->isDoneEditing || !self->gameObject()->activeInHierarchy()); };
    // The source is static and outlives the page, so it is emptied when the component is
    // destroyed.
    AddDestroyCleanup([] { UI::LoaderManager::sources.isDoneEditing = nullptr; });
}

void ScreenImageEditionManager::OnEnable()
{
    if (auto* frame = capturePreviewFrame.get())
        frame->SetAnchoredPosition({ originalCaptureFramePosition.x, originalCaptureFramePosition.y });
    // These three flags gather what was edited during this showing, and SendAnalyticsEvents reads
    // them when the edit ends.
    hasCrop = false;
    hasBrightness = false;
    hasDrawing = false;
}

// Clears everything tied to the current image, whether it was handed on or cancelled. The flag
// isDoneEditing goes back to false here, so whoever waits for it must see it before the page is
// hidden.
void ScreenImageEditionManager::OnDisable()
{
    m_editModeHandler->ClearMementoHistory();
    isDoneEditing = false;
    if (animationBackground) {
        if (auto* preview = capturePreview.get())
            preview->SetTexture(nullptr);
        animationBackground->SetActive(false);
        if (editionBackground)
            editionBackground->SetActive(false);
        m_editModeHandler->CloseAllModes();
    }
    hasEditionToSave = false;
    hideAnimation.Stop();
    brightness = 1;
    SetDisplayBrightness(1);
    if (auto* renderer = ImageEdition::EditionRendering::instance.get())
        renderer->RemoveMaterial();
    // The sliders are moved without notifying, because their handlers would treat the reset as an
    // edit: one sets hasBrightness, another applies a rotation.
    SetSliderWithoutNotify(brightnessSlider, 1);
    SetSliderWithoutNotify(rotationSlider, 0);
    SetSliderWithoutNotify(brushSlider, 1);
    // The images go with the page; the capture flow keeps its own.
    if (auto* display = imageEditionDisplay.get())
        display->SetTexture(nullptr);
    baseTexture.reset();
    originalTexture.reset();
}

void ScreenImageEditionManager::Update()
{
    if (m_editModeHandler->currentEditionMode() == EditionMode::Masking)
        m_maskingHandler->HandleMaskingInput();
    // The undo and redo buttons follow the history by polling, and are written only when their
    // state really changes.
    if (auto* undo = undoButton.get(); undo && undo->interactable() != m_editModeHandler->CanUndo())
        undo->SetInteractable(m_editModeHandler->CanUndo());
    if (auto* redo = redoButton.get(); redo && redo->interactable() != m_editModeHandler->CanRedo())
        redo->SetInteractable(m_editModeHandler->CanRedo());
}

// Fits the image into the free area without distorting it. A 2000 by 1000 image in a room of 1000
// by 800 gets min(0.5, 0.8) = 0.5 and is shown at 1000 by 500; a smaller image is enlarged by the
// same rule. Without availableScreenRect the scale is 1. A null texture changes nothing.
void ScreenImageEditionManager::UpdateImageDisplayAndInfos(std::shared_ptr<Engine::Texture2D> texture, BaseTexture updateBaseTexture)
{
    if (!texture) {
        Engine::Debug::LogError("Edition page: no image to show");
        return;
    }
    originalSize = { float(texture->width()), float(texture->height()) };
    const Engine::Vector2 room = availableScreenRect ? availableScreenRect->rect().size() : originalSize;
    // The lower bound of 1 keeps an image with a zero side from dividing by zero.
    scaleFactor = std::min(room.x / std::max(1.0f, originalSize.x), room.y / std::max(1.0f, originalSize.y));
    // Only an update of the base image makes this texture the new starting point and forgets the
    // total rotation. Otherwise the base stays and just the display changes.
    if (updateBaseTexture == BaseTexture::Update) {
        baseTexture = texture;
        totalRotation = 0;
    }
    if (auto* display = imageEditionDisplay.get()) {
        if (auto* rect = display->rectTransform())
            rect->SetSizeDelta(originalSize * scaleFactor);
        display->SetTexture(std::move(texture));
    }
    currentRotation = 0;
}

void ScreenImageEditionManager::SetPreview(std::shared_ptr<Engine::Texture2D> textureToPreview)
{
    if (!textureToPreview) {
        Engine::Debug::LogError("Edition page: no image was given to preview");
        return;
    }
    // A preview given while the editor is open starts that image afresh, as after hiding the page.
    if (editionBackground && editionBackground->activeSelf()) {
        // An ending still waiting for its next step would otherwise hand on the old image and mark
        // the new one as done.
        m_ending.Stop();
        m_editModeHandler->CloseAllModes();
        m_editModeHandler->ClearMementoHistory();
        editionBackground->SetActive(false);
    }
    UpdateImageDisplayAndInfos(textureToPreview, BaseTexture::Update);
    if (auto* frame = capturePreviewFrame.get())
        frame->SetSizeDelta(originalSize * scaleFactor);
    if (auto* preview = capturePreview.get())
        preview->SetTexture(textureToPreview);
    if (animationBackground)
        animationBackground->SetActive(true);
    // Cleared before the routines start, since the capture flow begins to wait on it right after
    // this call.
    isDoneEditing = false;
    m_previewAnimation.Stop();
    m_loadingCircle.Stop();
    // A countdown left from the previous image would end the new preview too early, so all four
    // routines are stopped before they are started again.
    autoStopEditRoutine.Stop();
    hideAnimation.Stop();
    m_previewAnimation = StartCoroutine(PreviewAnimation());
    m_loadingCircle = StartCoroutine(LoadingCircle());
    autoStopEditRoutine = StartCoroutine(AutoStopEdit());
    // Kept unedited for OnResetImageClick, and moved last because the steps above still use the
    // pointer.
    originalTexture = std::move(textureToPreview);
}

int ScreenImageEditionManager::LoadingCircleFrames() const
{
    // A loop without a target rate counts the 30 frames a second the app is set to. nearbyint rounds half to even
    // in the default rounding mode.
    const int rate = Engine::Application::targetFrameRate() > 0 ? Engine::Application::targetFrameRate() : 30;
    // Three seconds at 30 frames a second give 90 frames. The minimum of 1 keeps LoadingCircle
    // from dividing by zero when the wait is very short.
    return std::max(1, int(std::nearbyint(double(secondsToWait) * rate)));
}

// Shrinks the frame by the same factor each frame until its height fits the given share of the
// page: with a page 1920 high and 50 percent, it stops at 960 or below. The frame is tested on
// each pass because it may vanish between frames.
Engine::Routine ScreenImageEditionManager::PreviewAnimation()
{
    auto* pageRect = Engine::UI::RectTransform::Of(gameObject());
    const float pageHeight = pageRect ? pageRect->rect().height : 0;
    const float limit = pageHeight * float(screenHeightPercentForPreview) / 100;
    while (capturePreviewFrame && capturePreviewFrame->rect().height > limit) {
        capturePreviewFrame->SetSizeDelta(capturePreviewFrame->sizeDelta() * kPreviewShrink);
        co_await Engine::NextFrame {};
    }
}

Engine::Routine ScreenImageEditionManager::LoadingCircle()
{
    const int length = LoadingCircleFrames();
    if (loadingCircle)
        loadingCircle->SetFillAmount(0);
    for (int frame = 1; frame <= length; ++frame) {
        co_await Engine::NextFrame {};
        // Counted, not summed, so that the frame past 0.75 is the same on every run.
        const float fill = float(frame) / float(length);
        if (loadingCircle)
            loadingCircle->SetFillAmount(fill);
        // With the threshold at 0.75 and 90 frames, 67 / 90 is about 0.744 and 68 / 90 about
        // 0.756, so the slide starts at frame 68. Testing hideAnimation keeps the following frames
        // from starting another slide beside it.
        if (fill > kSlideOutFill && !hideAnimation)
            hideAnimation = StartCoroutine(SlideOut());
    }
}

Engine::Routine ScreenImageEditionManager::SlideOut()
{
    while (capturePreviewFrame && capturePreviewFrame->anchoredPosition().x > kSlideOutEnd) {
        const Engine::Vector2 at = capturePreviewFrame->anchoredPosition();
        capturePreviewFrame->SetAnchoredPosition({ at.x - kSlideOutStep, at.y });
        co_await Engine::NextFrame {};
    }
}

// An untouched preview counts as accepted, and the image goes on as it was taken. This waits in
// seconds while the circle counts frames, so the two need not end on the same frame.
Engine::Routine ScreenImageEditionManager::AutoStopEdit()
{
    co_await Engine::WaitForSeconds { secondsToWait };
    isDoneEditing = true;
}

// Opens the editor from the preview. A tap after the countdown has ended is ignored, because the
// capture flow is then already free to go on.
void ScreenImageEditionManager::OnPreviewClick()
{
    if (isDoneEditing || !animationBackground || !animationBackground->activeSelf())
        return;
    // Without this stop the countdown would declare the image done while it is still being edited.
    autoStopEditRoutine.Stop();
    m_previewAnimation.Stop();
    m_loadingCircle.Stop();
    hideAnimation.Stop();
    UpdateImageDisplayAndInfos(capturePreview ? capturePreview->texture() : originalTexture, BaseTexture::Update);
    animationBackground->SetActive(false);
    if (editionBackground)
        editionBackground->SetActive(true);
    m_editModeHandler->OnTransformButtonClick();
    // Saved before the reader changes anything, so the history begins with the unedited image.
    SaveMementoState();
    totalRotation = 0;
}

void ScreenImageEditionManager::OnCropClick()
{
    OnBrightnessSliderValueChanged(brightness);
    m_editModeHandler->OnTransformButtonClick();
}

void ScreenImageEditionManager::OnBrightnessClick()
{
    OnBrightnessSliderValueChanged(brightness);
    m_editModeHandler->OnBrightnessButtonClick();
}

void ScreenImageEditionManager::OnMaskClick()
{
    OnBrightnessSliderValueChanged(brightness);
    m_editModeHandler->OnMaskButtonClick();
}

void ScreenImageEditionManager::OnUndoButton()
{
    if (m_editModeHandler->CanUndo())
        m_editModeHandler->Undo();
}

void ScreenImageEditionManager::OnRedoButton() { m_editModeHandler->Redo(); }

// Goes back to the image given to SetPreview and forgets the history, so undo cannot bring back an
// edit made before the reset.
void ScreenImageEditionManager::OnResetImageClick()
{
    if (!originalTexture)
        return;
    UpdateImageDisplayAndInfos(originalTexture, BaseTexture::Update);
    m_editModeHandler->ClearMementoHistory();
}

void ScreenImageEditionManager::OnEndEditButton()
{
    // One ending at a time: a second would bake and crop the image again.
    if (m_ending || isDoneEditing)
        return;
    m_ending = StartCoroutine(EndEditing());
    SendAnalyticsEvents();
}

// Finishes the edit in a fixed order, spread over frames by the waits. The renderer first receives
// the display's material, which carries the brightness, then the crop is ended, the result is
// captured and OCRManager gets the image.
Engine::Routine ScreenImageEditionManager::EndEditing()
{
    auto* renderer = ImageEdition::EditionRendering::instance.get();
    if (renderer && imageEditionDisplay)
        renderer->ApplyMaterial(imageEditionDisplay->material());
    co_await Engine::NextFrame {};

    // The pending crop first, then the brightness baked once into what is left.
    m_editModeHandler->EndCurrentEdit();
    // Looked up again because the renderer may have gone during the wait above.
    renderer = ImageEdition::EditionRendering::instance.get();
    if (const auto shown = DisplayedImage(); shown && renderer) {
        UpdateImageDisplayAndInfos(renderer->CaptureEditedImage(*shown), BaseTexture::Update);
        // The image carries the brightness now; the display must not add it again.
        SetDisplayBrightness(1);
    } else if (!renderer) {
        Engine::Debug::LogError("Edition page: no edition renderer, the image goes on without its brightness");
    }
    co_await Engine::NextFrame {};

    auto* ocr = Managers::OCRManager::instance.get();
    if (!ocr) {
        Engine::Debug::LogError("Edition page: no OCR manager to hand the image to");
        co_return;
    }
    ocr->SetOCRTextureToProcess(DisplayedImage());
    // The flag is raised only once OCRManager has its texture, since the capture flow goes on to
    // saving and processing with that texture.
    Engine::WaitUntil loaded([] { return Managers::OCRManager::instance && Managers::OCRManager::instance->_loadedTexture; });
    co_await loaded;
    isDoneEditing = true;
}

// Leaves isDoneEditing false, so the capture flow sees the page hidden unfinished and ends without
// processing.
void ScreenImageEditionManager::OnCancelButton()
{
    if (auto* router = Tools::Router::PageRouter::instance.get())
        router->LaunchScreen("Screen_Capture", "");
    else
        gameObject()->SetActive(false);
}

void ScreenImageEditionManager::OnBrightnessSliderValueChanged(float value)
{
    brightness = std::clamp(value, ImageEdition::EditionRendering::kMinBrightness, ImageEdition::EditionRendering::kMaxBrightness);
    SetDisplayBrightness(brightness);
    hasBrightness = true;
}

void ScreenImageEditionManager::OnRotationSliderValueChanged(float value)
{
    // Truncates towards zero and flips the sign, so 12.7 becomes -12 and -12.7 becomes 12. The
    // image turns in whole degrees only.
    currentRotation = -int(std::trunc(value));
    auto* display = imageEditionDisplay.get();
    if (auto* rect = display ? display->rectTransform() : nullptr) {
        rect->SetLocalEulerAngles({ 0, 0, float(currentRotation) });
        m_editModeHandler->ApplyRotation();
    }
}

void ScreenImageEditionManager::OnBrushSizeSliderValueChanged(float index)
{
    // Rounds to the nearest of three brush steps and clamps the rest: 1.6 gives 2, 5 gives 2 and
    // -1 gives 0.
    m_maskingHandler->OnBrushSliderValueChanged(std::clamp(int(std::nearbyint(index)), 0, 2));
}

// The crop tool needs the on-screen rectangle and the scale to relate the frame to the image.
// Without a display it receives an empty rectangle.
void ScreenImageEditionManager::EditCropFrame(float left, float top, float right, float bottom)
{
    auto* shownRect = imageEditionDisplay ? imageEditionDisplay->rectTransform() : nullptr;
    const Engine::Rect shown = shownRect ? shownRect->rect() : Engine::Rect {};
    m_uiHandler->EditCropFrame(scaleFactor, shown, left, top, right, bottom);
}

void ScreenImageEditionManager::SaveMementoState() { m_editModeHandler->SaveMementoState(); }

std::shared_ptr<Engine::Texture2D> ScreenImageEditionManager::DisplayedImage() const
{
    return imageEditionDisplay ? imageEditionDisplay->texture() : nullptr;
}

void ScreenImageEditionManager::SendAnalyticsEvents() const
{
    auto* analytics = Analytics::instance();
    if (!analytics)
        return;
    if (hasCrop)
        analytics->SetImageEditionProperty("crop");
    if (hasBrightness)
        analytics->SetImageEditionProperty("brightness");
    if (hasDrawing)
        analytics->SetImageEditionProperty("drawing");
}

void ScreenImageEditionManager::SetDisplayBrightness(float value) const
{
    if (auto* display = imageEditionDisplay.get()) {
        // The material is changed in a local variable and then set on the display again, which is
        // what makes the new brightness take effect there.
        Engine::Material material = display->material();
        material.SetFloat("_Brightness", value);
        display->SetMaterial(material);
    }
}

void ScreenImageEditionManager::SetSliderWithoutNotify(const Engine::WeakPtr<Engine::UI::Slider>& slider, float value) const
{
    if (auto* s = slider.get())
        s->SetValueWithoutNotify(value);
}

}
