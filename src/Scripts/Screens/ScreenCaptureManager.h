#pragma once
// The capture page "Screen_Capture", the app's home page: the photo button, gallery and file import, the
// clipboard button, the hand-writing switch, the menu and the reading-settings popup over the live camera
// preview. It keeps its network buttons in step with reachability, asks for camera and gallery access, and runs
// the capture flow: photo (or picked image) -> edition page -> optional gallery save -> processing page.
//
// A capture flow ends when the edition page hands its image on or hides unfinished (Back), and a new flow stops
// the one before it: a photo taken after a cancelled edition makes exactly one processing launch and at most one
// gallery save. The save popup waits for the gallery's answer before it saves.
//
// Every object reference is set by the page layout (Scene/ScreenCaptureLayout).

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
namespace UI {
class Button;
}
}

namespace Corvane::UI {
class CorvaneSwitch;
}

namespace Corvane::Scripts::Managers {
class OCRManager;
}

namespace Corvane::Scripts::Screens {

class ScreenCaptureManager : public Engine::Component {
public:
    static inline Engine::StaticInstance<ScreenCaptureManager> instance;

    // The photo-button pulse: from kPulseStart up to kPulsePeak in kPulseGrowingFrames, then down to 1.
    static constexpr float kPulseStart = 0.5f;
    static constexpr float kPulsePeak = 1.5f;
    static constexpr int kPulseFrames = 20;
    static constexpr int kPulseGrowingFrames = 10;
    static constexpr float kNetworkButtonsRestoreSeconds = 1;
    static constexpr float kDimmedIconAlpha = 125.0f / 255.0f;

    // Bound to the page's buttons.
    void OnPhotoButton();
    void OnImportImageButton();
    void OnFileImportButton();
    void OnClipBoardButton(bool fromTutorial);
    void OnHandWriteButtonClick();
    void OnHandWriteInformationClick();
    void OpenSettingsPopup();
    void CloseSettingsPopup();
    void SwitchSettingsPopup();
    void LaunchAppMenuPage();
    void AskForCameraAccess();
    void AskForFileAccess();
    void OnFileAccessDecline();
    void CloseNoGalleryAccessUI();
    void GoToMobileSettings();
    void ConfirmPageInput();

    // Called by other parts: the capture flow shared with the imports, the PDF picker, the rating popup.
    Engine::Routine WaitAndLaunchProcessing();
    void StartCaptureFlow();
    void AskForPageInput();
    void ClosePdfViewerAndService();
    void OpenAskForReviewPopup();

    // Network buttons: interactable or not, their icon opaque or dimmed.
    void SetMenuButtonActivation(bool state);
    void DisableFuncNeedingNetwork();
    void EnableFuncNeedingNetwork();
    void ToggleClipBoardInteractivity();

    // The PDF page field: empty gives 1, digits give their number (clamped to the int range), anything else nothing.
    static std::optional<int> ReadPageInput(const std::string& text);

    Engine::WeakPtr<Engine::GameObject> cameraView;
    Engine::WeakPtr<Managers::OCRManager> ocrScript;
    std::vector<Engine::WeakPtr<Engine::UI::Button>> networkButtons;
    std::vector<Engine::WeakPtr<Engine::UI::Button>> onlineOnlyButtons;
    std::vector<Engine::WeakPtr<Engine::UI::Button>> offlineOnlyButtons;
    Engine::WeakPtr<Engine::GameObject> buttonForIosOnly;
    Engine::WeakPtr<Engine::GameObject> photoButton;
    Engine::WeakPtr<Engine::GameObject> cameraNoAccessUI;
    Engine::WeakPtr<Engine::GameObject> galleryNoAccessUI;
    Engine::WeakPtr<Engine::GameObject> PopupSettings;
    Engine::WeakPtr<Engine::GameObject> PopupAskForReview;
    Engine::WeakPtr<Engine::GameObject> PopupAskForSave;
    Engine::WeakPtr<Engine::GameObject> ErrorNetworkingPopup;
    Engine::WeakPtr<Engine::GameObject> pdfViewer;
    bool isOnFirstFrame = true;
    Engine::WeakPtr<Corvane::UI::CorvaneSwitch> handWrittenToggle;
    Engine::WeakPtr<Engine::GameObject> popUpHandWrittenInformation;
    Engine::WeakPtr<Engine::GameObject> menuButtonToAlignToggleWith;
    Engine::WeakPtr<Engine::GameObject> clipBoardButton;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    Engine::Routine PhotoButtonPulse();
    Engine::Routine AskIfUserWantsToSaveImage();
    enum class ImportSource { Gallery, Files };
    void Pick(ImportSource source);
    Engine::Routine WaitForGalleryAccessAndPick(ImportSource source);
    Engine::Routine WaitForCameraAccessAndReload();
    void SetupLoaderAndLaunchProcessing();
    Engine::GameObject* Page(const std::string& name) const;
    void SetShown(const std::vector<Engine::WeakPtr<Engine::UI::Button>>& buttons, bool shown) const;

    Engine::RoutineHandle m_captureFlow;
    Engine::RoutineHandle m_askForSave;
    Engine::RoutineHandle m_pulse;
    Engine::RoutineHandle m_accessWait;
};

}
