#pragma once
// The image-edition page "Screen_Edit_Image", between a capture and its recognition. SetPreview shows the image as
// a preview that shrinks and slides away while the loading circle fills; unless the reader taps it, the page ends
// by itself after `secondsToWait` (isDoneEditing) and the image goes on untouched. A tap opens the editor: crop
// frame and rotation slider (Transform), brightness slider, mask brush, undo / redo (at most 10 states, so 9
// steps back), reset, End and Cancel.
//
// End bakes the brightness into the image exactly once, after a pending crop is taken, hands the result to
// OCRManager and sets isDoneEditing; a second End while that runs is ignored. Cancel opens the capture page, which
// hides this one: the capture flow that opened it ends. Hiding resets the page for the next SetPreview.
//
// Images are shared: the page, the capture flow and the undo history each hold theirs, and every edit makes a new
// image, so nothing shown or kept is ever changed or freed under its holder.
//
//   edition->SetPreview(ocr->_loadedTexture);
//   WaitUntil done([] { return ScreenImageEditionManager::instance->isDoneEditing; });

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Render/Vector2.h"
#include "Engine/Render/Vector3.h"

#include <memory>

namespace Engine {
class GameObject;
class Texture2D;
namespace UI {
class Button;
class Image;
class RawImage;
class RectTransform;
class Slider;
}
}

namespace Corvane::Scripts::Tools::ImageEdition {
class EditModeHandler;
class EditModeUIHandler;
class EditionImageDisplay;
class MaskingHandler;
class MaskStrokeDisplay;
}

namespace Corvane::Scripts::Screens {

// Whether an image shown in the editor becomes the one rotations start from.
enum class BaseTexture { Update, Keep };

class ScreenImageEditionManager : public Engine::Component {
public:
    static inline Engine::StaticInstance<ScreenImageEditionManager> instance;
    static constexpr int screenHeightPercentForPreview = 20;
    static constexpr float kPreviewShrink = 0.9f;
    // The loading circle's fill past which the preview slides out, its step per frame and where it stops.
    static constexpr float kSlideOutFill = 0.75f;
    static constexpr float kSlideOutStep = 15;
    static constexpr float kSlideOutEnd = -400;

    ScreenImageEditionManager();
    ~ScreenImageEditionManager() override;

    // Bound to the page's buttons and sliders.
    void OnPreviewClick();
    void OnCropClick();
    void OnBrightnessClick();
    void OnMaskClick();
    void OnRotationClick() { }
    void OnUndoButton();
    void OnRedoButton();
    void OnResetImageClick();
    void OnEndEditButton();
    void OnCancelButton();
    void OnBrightnessSliderValueChanged(float value);
    void OnRotationSliderValueChanged(float value);
    void OnBrushSizeSliderValueChanged(float index);

    // For the capture flow and the edition tools.
    void SetPreview(std::shared_ptr<Engine::Texture2D> textureToPreview);
    void UpdateImageDisplayAndInfos(std::shared_ptr<Engine::Texture2D> texture, BaseTexture updateBaseTexture);
    void EditCropFrame(float left, float top, float right, float bottom);
    void SaveMementoState();
    std::shared_ptr<Engine::Texture2D> DisplayedImage() const;
    // Frames the loading circle runs for: secondsToWait at the target frame rate, rounded half to even.
    int LoadingCircleFrames() const;
    bool isEnding() const { return static_cast<bool>(m_ending); }

    Tools::ImageEdition::EditModeHandler* editModeHandler() const { return m_editModeHandler.get(); }
    Tools::ImageEdition::EditModeUIHandler* uiHandler() const { return m_uiHandler.get(); }
    Tools::ImageEdition::MaskingHandler* maskingHandler() const { return m_maskingHandler.get(); }

    // Layout references.
    Engine::WeakPtr<Engine::UI::RectTransform> availableScreenRect;
    Engine::WeakPtr<Engine::UI::RawImage> capturePreview;
    Engine::WeakPtr<Engine::UI::RectTransform> capturePreviewFrame;
    Engine::WeakPtr<Engine::GameObject> animationBackground;
    Engine::WeakPtr<Engine::UI::Image> loadingCircle;
    Engine::WeakPtr<Tools::ImageEdition::EditionImageDisplay> imageEditionDisplay;
    Engine::WeakPtr<Engine::GameObject> editionBackground;
    Engine::WeakPtr<Engine::UI::Slider> brightnessSlider;
    Engine::WeakPtr<Engine::UI::Slider> rotationSlider;
    Engine::WeakPtr<Engine::UI::Slider> brushSlider;
    Engine::WeakPtr<Engine::UI::RectTransform> cropFrame;
    Engine::WeakPtr<Engine::GameObject> BottomMenu;
    Engine::WeakPtr<Tools::ImageEdition::MaskStrokeDisplay> maskDisplay;
    Engine::WeakPtr<Engine::GameObject> maskingInfo;
    Engine::WeakPtr<Engine::UI::Button> undoButton;
    Engine::WeakPtr<Engine::UI::Button> redoButton;

    float secondsToWait = 2;
    float scaleFactor = 0.75f;
    Engine::Vector2 originalSize;
    Engine::Vector3 originalCaptureFramePosition;
    Engine::RoutineHandle hideAnimation;
    Engine::RoutineHandle autoStopEditRoutine;
    bool isDoneEditing = false;
    bool hasEditionToSave = false;
    std::shared_ptr<Engine::Texture2D> baseTexture;
    std::shared_ptr<Engine::Texture2D> originalTexture;
    int currentRotation = 0;
    int totalRotation = 0;
    float brightness = 1;
    bool hasCrop = false;
    bool hasBrightness = false;
    bool hasDrawing = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Engine::Routine PreviewAnimation();
    Engine::Routine LoadingCircle();
    Engine::Routine SlideOut();
    Engine::Routine AutoStopEdit();
    Engine::Routine EndEditing();
    void SendAnalyticsEvents() const;
    void SetDisplayBrightness(float value) const;
    void SetSliderWithoutNotify(const Engine::WeakPtr<Engine::UI::Slider>& slider, float value) const;

    std::unique_ptr<Tools::ImageEdition::EditModeUIHandler> m_uiHandler;
    std::unique_ptr<Tools::ImageEdition::MaskingHandler> m_maskingHandler;
    std::unique_ptr<Tools::ImageEdition::EditModeHandler> m_editModeHandler;
    Engine::RoutineHandle m_previewAnimation;
    Engine::RoutineHandle m_loadingCircle;
    Engine::RoutineHandle m_ending;
};

}
