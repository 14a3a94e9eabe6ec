/*
 * Turns the capture page's buttons, permissions and network state into one running capture. A
 * photo goes from OnPhotoButton through StartCaptureFlow into WaitAndLaunchProcessing, which waits
 * for OCRManager's _loadedTexture and then for the edition page's isDoneEditing before
 * SetupLoaderAndLaunchProcessing opens the processing page. Imports and the clipboard first close
 * the PDF picker and its service, as the photo does, and imports also wait for gallery access when
 * it is missing. Update runs beside all this and matches the buttons to reachability, device
 * orientation and clipboard content. The waits are coroutines held in handles, so starting a new
 * one means stopping the old handle first.
 */
#include "Scripts/Screens/ScreenCaptureManager.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Screen.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Analytics.h"
#include "Scripts/Managers/AppManager.h"
#include "Scripts/Managers/OCRManager.h"
#include "Scripts/Managers/WebServiceManager.h"
#include "Scripts/Screens/PopUpAskForPage.h"
#include "Scripts/Screens/ScreenImageEditionManager.h"
#include "Scripts/Tools/Network/NetworkReachabilityManager.h"
#include "Scripts/Tools/Router/PageRouter.h"
#include "Scripts/Tools/Service/PdfService.h"
#include "Scripts/Tools/Service/UserPermission.h"
#include "Scripts/Tools/Sharing/ClipboardExtension.h"
#include "Scripts/UI/CorvaneSwitch.h"
#include "Scripts/UI/LoaderManager.h"

#include <climits>
#include <exception>

namespace Corvane::Scripts::Screens {

using Managers::OCRManager;
using Managers::WebServiceManager;
using Tools::Router::PageRouter;
using Tools::Service::UserPermission;

void ScreenCaptureManager::Awake()
{
    // Other pages and services reach this page through the static instance, so it is published
    // before anything else is set up.
    instance.Set(this);
    if (cameraView)
        cameraView->SetActive(false);
    else
        Engine::Debug::LogWarning("No Camera View");
    if (buttonForIosOnly)
        buttonForIosOnly->SetActive(false);
}

// Runs at each showing of the page, including the off-and-on restart made after camera access is
// granted. The camera view follows the permission as it is now, and both access panels start
// hidden.
void ScreenCaptureManager::OnEnable()
{
    // Without a camera the page stays usable for paste and import: the access panel waits for the photo button.
    if (cameraNoAccessUI)
        cameraNoAccessUI->SetActive(false);
    if (cameraView)
        cameraView->SetActive(UserPermission::IsCameraAllowed());
    if (galleryNoAccessUI)
        galleryNoAccessUI->SetActive(false);
    // The network buttons start disabled and dimmed, and the timer below undoes it after
    // kNetworkButtonsRestoreSeconds. Update may make them interactable sooner, but it leaves the
    // icon tint alone, so the full alpha comes back only with SetMenuButtonActivation(true).
    SetMenuButtonActivation(false);
    try {
        // The callback runs a second later, when the component may be gone, so it holds a weak
        // reference and tests it instead of capturing this.
        Engine::WeakPtr<ScreenCaptureManager> self(this);
        Invoke("RestoreNetworkButtons", kNetworkButtonsRestoreSeconds, [self] {
            if (!self)
                return;
            self->SetMenuButtonActivation(true);
            self->SetShown(self->onlineOnlyButtons, true);
            self->SetShown(self->offlineOnlyButtons, false);
        });
        if (photoButton)
            m_pulse = StartCoroutine(PhotoButtonPulse());
    } catch (const std::exception& error) {
        Engine::Debug::LogError("error : {0}", error.what());
    }
}

// Shows or hides the whole game object of each button, unlike SetInteractable, which leaves it
// visible. Entries whose button no longer exists are skipped, and an empty list does nothing.
void ScreenCaptureManager::SetShown(const std::vector<Engine::WeakPtr<Engine::UI::Button>>& buttons, bool shown) const
{
    for (const auto& button : buttons) {
        if (button)
            button->gameObject()->SetActive(shown);
    }
}

void ScreenCaptureManager::SetMenuButtonActivation(bool state)
{
    // Only the alpha differs between the two states: 1 when active, 125/255 or about 0.49 when
    // dimmed. The colour itself is white in both, so any other tint set on an icon is replaced.
    const Engine::Color tint(1, 1, 1, state ? 1.0f : kDimmedIconAlpha);
    for (const auto& button : networkButtons) {
        if (!button)
            continue;
        button->SetInteractable(state);
        auto* icon = button->gameObject()->FindChild("icon");
        if (!icon)
            continue;
        if (auto* image = icon->GetComponent<Engine::UI::Image>())
            image->SetColor(tint);
        // An icon may be drawn as an image, as text or as both. Inactive children are searched
        // too, so a text hidden at this moment still has the right alpha when it is shown later.
        if (auto* text = icon->GetComponentInChildren<Engine::TextElement>(Engine::GameObject::Inactive::Include))
            text->SetColor(tint);
    }
}

// Update calls this on every offline frame, so it must give the same state however often it runs.
// The error popup is set active each time, which means that hiding it elsewhere lasts only until
// the next offline frame.
void ScreenCaptureManager::DisableFuncNeedingNetwork()
{
    for (const auto& button : networkButtons) {
        if (button)
            button->SetInteractable(false);
    }
    SetShown(onlineOnlyButtons, false);
    SetShown(offlineOnlyButtons, true);
    if (ErrorNetworkingPopup)
        ErrorNetworkingPopup->SetActive(true);
}

// The exact reverse of DisableFuncNeedingNetwork, also repeated each frame while the network is
// reachable. A button disabled elsewhere but listed in networkButtons becomes interactable again
// here.
void ScreenCaptureManager::EnableFuncNeedingNetwork()
{
    for (const auto& button : networkButtons) {
        if (button)
            button->SetInteractable(true);
    }
    SetShown(onlineOnlyButtons, true);
    SetShown(offlineOnlyButtons, false);
    if (ErrorNetworkingPopup)
        ErrorNetworkingPopup->SetActive(false);
}

// Update polls this at its very end, so the button follows the clipboard without any change event.
// It is not reached on offline frames, where Update returns early.
void ScreenCaptureManager::ToggleClipBoardInteractivity()
{
    if (!clipBoardButton)
        return;
    if (auto* button = clipBoardButton->GetComponent<Engine::UI::Button>())
        button->SetInteractable(Tools::Sharing::ClipboardExtension::HasDataInClipboard());
}

// The order matters: language reset and toggle alignment run on every frame, the network check
// comes next and ends the frame when offline, and orientation and clipboard work run only after
// it. With no reachability manager the network buttons are left as they are and the rest still
// runs.
void ScreenCaptureManager::Update()
{
    auto* router = PageRouter::instance.get();
    // Repeated for as long as this page is the active one and a source language code is stored.
    // With an empty setting the detected language is left untouched.
    if (router && router->activePageName == "Screen_Capture" && !WebServiceManager::ReadSetting("sourceLanguageCode").empty()) {
        if (auto* events = WebServiceManager::instance.get())
            events->ResetSourceTextDetectedLanguage();
    }

    if (handWrittenToggle && menuButtonToAlignToggleWith) {
        auto* toggle = handWrittenToggle->gameObject()->GetComponent<Engine::UI::RectTransform>();
        auto* menu = Engine::UI::RectTransform::Of(menuButtonToAlignToggleWith.get());
        // The position is written only when x differs, so an aligned toggle is not moved again
        // each frame. Its y and z are kept.
        if (toggle && menu && toggle->localPosition().x != menu->localPosition().x) {
            auto position = toggle->localPosition();
            position.x = menu->localPosition().x;
            toggle->SetLocalPosition(position);
        }
    }

    if (Tools::Network::NetworkReachabilityManager::instance) {
        if (!Tools::Network::NetworkReachabilityManager::IsInternetReachable()) {
            DisableFuncNeedingNetwork();
            return;
        }
        EnableFuncNeedingNetwork();
    }

    // Skips the orientation and clipboard work once. An offline frame returns before this point,
    // so the flag is used up by the first frame that gets past the network check.
    if (isOnFirstFrame) {
        isOnFirstFrame = false;
        return;
    }
    const Engine::DeviceOrientation orientation = Engine::Input::deviceOrientation();
    auto* app = Managers::AppManager::instance.get();
    // Unknown, face up and face down say nothing about which way the screen is held. Ignoring them
    // keeps the last useful orientation, so a phone laid flat on a table does not turn the button.
    if (app && orientation != Engine::DeviceOrientation::Unknown && orientation != Engine::DeviceOrientation::FaceUp
        && orientation != Engine::DeviceOrientation::FaceDown)
        app->lastOrientation = static_cast<int>(orientation);
    if (!onlineOnlyButtons.empty() && onlineOnlyButtons.front() && app) {
        auto* rect = onlineOnlyButtons.front()->gameObject()->GetComponent<Engine::UI::RectTransform>();
        // A layout that turned with the device (a desktop window) has nothing to turn back.
        const auto last = Engine::Screen::width() > Engine::Screen::height() ? Engine::DeviceOrientation::Portrait
                                                                              : static_cast<Engine::DeviceOrientation>(app->lastOrientation);
        // Stays empty for orientations not listed below, such as upside-down portrait, and the
        // button then keeps its rotation. For example, LandscapeLeft on a 1080 by 1920 screen
        // gives -90, while the same value on a 1920 by 1080 screen counts as Portrait and gives 0.
        std::optional<float> angle;
        if (last == Engine::DeviceOrientation::Portrait)
            angle = 0.0f;
        else if (last == Engine::DeviceOrientation::LandscapeRight)
            angle = 90.0f;
        else if (last == Engine::DeviceOrientation::LandscapeLeft)
            angle = -90.0f;
        if (rect && angle)
            rect->SetLocalEulerAngles({ 0, 0, *angle });
    }
    ToggleClipBoardInteractivity();
}

Engine::Routine ScreenCaptureManager::PhotoButtonPulse()
{
    float size = kPulseStart;
    const float growth = (kPulsePeak - kPulseStart) / float(kPulseGrowingFrames);
    const float shrink = (kPulsePeak - 1.0f) / float(kPulseFrames - kPulseGrowingFrames);
    for (int frame = 0; frame < kPulseFrames; ++frame) {
        co_await Engine::EndOfFrame {};
        // The step is added before the scale is written, so the first size seen is 0.6 and not
        // kPulseStart.
        size += frame < kPulseGrowingFrames ? growth : -shrink;
        for (const auto* target : { &photoButton, &clipBoardButton }) {
            if (auto* rect = Engine::UI::RectTransform::Of(target->get()))
                rect->SetLocalScale({ size, size, 1 });
        }
    }
}

// Gives null when there is no router or no page of exactly this name. Callers take null as a
// reason to skip that page's step, not as an error.
Engine::GameObject* ScreenCaptureManager::Page(const std::string& name) const
{
    auto* router = PageRouter::instance.get();
    auto* page = router ? router->GetPageWithName(name) : nullptr;
    // The router stands its first page in for a missing one: not here.
    return page && page->name() == name ? page : nullptr;
}

// A refusal shows the access panel and stops before anything else changes, so an open PDF picker
// stays open. When access is there, the same SetActive call hides a panel left from an earlier
// refusal.
void ScreenCaptureManager::OnPhotoButton()
{
    const bool allowed = UserPermission::IsCameraAllowed();
    if (cameraNoAccessUI)
        cameraNoAccessUI->SetActive(!allowed);
    if (!allowed)
        return;
    ClosePdfViewerAndService();
    if (auto* ocr = OCRManager::instance.get())
        ocr->GrabOCRTextureFromCamera();
    StartCaptureFlow();
}

void ScreenCaptureManager::StartCaptureFlow()
{
    // One capture at a time: an older flow still waiting would launch and save a second time.
    m_captureFlow.Stop();
    // The save question runs under its own handle after the capture flow has handed over to it, so
    // stopping m_captureFlow alone would leave it waiting and launching.
    m_askForSave.Stop();
    m_captureFlow = StartCoroutine(WaitAndLaunchProcessing());
}

// Carries one capture to the processing page. It has three ways out: no edition page sends the
// image on unedited, an edition page closed unfinished drops the capture, and a finished edition
// is saved to the gallery if wanted and then processed.
Engine::Routine ScreenCaptureManager::WaitAndLaunchProcessing()
{
    Engine::GameObject* editPage = Page("Screen_Edit_Image");
    // Read before the first wait, so a change of the setting while the image is being edited
    // counts from the next capture on.
    const bool saveToGallery = WebServiceManager::ReadBoolSetting("saveImageToGallery");
    if (editPage)
        editPage->SetActive(true);

    Engine::WaitUntil loaded([] { return OCRManager::instance && OCRManager::instance->_loadedTexture; });
    co_await loaded;
    // The edition component publishes its instance in Awake, so it is looked up after its page has
    // been activated. The weak reference is needed because the page can disappear during the next
    // wait.
    Engine::WeakPtr<ScreenImageEditionManager> edition(ScreenImageEditionManager::instance.get());
    if (!edition) {
        Engine::Debug::LogWarning("No image-edition page: the image goes on unedited");
        SetupLoaderAndLaunchProcessing();
        co_return;
    }
    // SetPreview also clears isDoneEditing. It must come before the wait below, or a value left
    // from an earlier image would end that wait at once.
    edition->SetPreview(OCRManager::instance->_loadedTexture);

    // Ends with the edition, or with the page hidden unfinished (Back): that capture is over.
    Engine::WaitUntil edited([edition] { return !edition || edition->isDoneEditing || !edition->gameObject()->activeInHierarchy(); });
    co_await edited;
    if (!edition || !edition->isDoneEditing) {
        Engine::Debug::Log("Capture ended: the edition page closed before the image was done");
        co_return;
    }
    if (saveToGallery && edition->hasEditionToSave) {
        if (UserPermission::IsGalleryAllowed()) {
            UserPermission::SavePhotoIfAllowed(OCRManager::instance ? OCRManager::instance->_loadedTexture : nullptr);
        } else {
            // From here AskIfUserWantsToSaveImage owns the capture and launches the processing
            // itself, hence the co_return: falling through would launch twice.
            m_askForSave = StartCoroutine(AskIfUserWantsToSaveImage());
            co_return;
        }
    }
    SetupLoaderAndLaunchProcessing();
}

// Asks for the gallery only when the image has an edition to save and access is missing. Whatever
// the answer, the processing launch follows, so a refusal costs the saved copy and not the
// reading.
Engine::Routine ScreenCaptureManager::AskIfUserWantsToSaveImage()
{
    // Hiding the edition page runs its OnDisable, which drops its textures and clears
    // isDoneEditing. The photo to save is therefore taken from OCRManager.
    if (auto* editPage = Page("Screen_Edit_Image"))
        editPage->SetActive(false);
    Engine::WeakPtr<Engine::GameObject> popup = PopupAskForSave;
    if (popup)
        popup->SetActive(true);
    // A popup that was never set or has been destroyed counts as closed, so the capture cannot
    // hang on it.
    Engine::WaitUntil closed([popup] { return !popup || !popup->activeSelf(); });
    co_await closed;
    // The answer to "allow" may come after the popup closed: the photo waits for it.
    Engine::WaitUntil answered([] { return !UserPermission::galleryRequestPending; });
    co_await answered;
    UserPermission::SavePhotoIfAllowed(OCRManager::instance ? OCRManager::instance->_loadedTexture : nullptr);
    SetupLoaderAndLaunchProcessing();
}

// The loader page is optional: without it, or without its LoaderManager, only the waiting visual
// is lost and the router still opens the processing page.
void ScreenCaptureManager::SetupLoaderAndLaunchProcessing()
{
    if (auto* loaderPage = Page("Screen_Capture_Loading")) {
        loaderPage->SetActive(true);
        if (auto* loader = loaderPage->GetComponent<UI::LoaderManager>())
            loader->LaunchEditWaiting();
    }
    if (auto* router = PageRouter::instance.get())
        router->LaunchScreen("Screen_CaptureProcessing", "");
}

// Opens the gallery at once when access is granted. Otherwise it shows the access panel and leaves
// a routine waiting, so the chooser opens by itself as soon as access arrives.
void ScreenCaptureManager::OnImportImageButton()
{
    ClosePdfViewerAndService();
    if (UserPermission::IsGalleryAllowed()) {
        Pick(ImportSource::Gallery);
        return;
    }
    if (galleryNoAccessUI)
        galleryNoAccessUI->SetActive(true);
    // This handle is shared by the gallery, file and camera waits, so the latest request replaces
    // the one before and repeated taps cannot open several choosers.
    m_accessWait.Stop();
    m_accessWait = StartCoroutine(WaitForGalleryAccessAndPick(ImportSource::Gallery));
}

// Follows the same path as OnImportImageButton, and file import depends on the same gallery
// permission.
void ScreenCaptureManager::OnFileImportButton()
{
    ClosePdfViewerAndService();
    if (UserPermission::IsGalleryAllowed()) {
        Pick(ImportSource::Files);
        return;
    }
    if (galleryNoAccessUI)
        galleryNoAccessUI->SetActive(true);
    m_accessWait.Stop();
    m_accessWait = StartCoroutine(WaitForGalleryAccessAndPick(ImportSource::Files));
}

void ScreenCaptureManager::Pick(ImportSource source)
{
    // The loader covers the page while the chooser is open; the import hides it when nothing comes of it.
    if (auto* loader = Page("Screen_Capture_Loading"))
        loader->SetActive(true);
    if (source == ImportSource::Gallery)
        UserPermission::ImportPhotoFromGallery(OCRManager::instance.get());
    else
        UserPermission::ImportFileFromDevice(OCRManager::instance.get());
}

// Checks the permission until it is granted and has no time limit. Only then does the panel close
// and the chosen source open, so the source must be passed in when the wait starts.
Engine::Routine ScreenCaptureManager::WaitForGalleryAccessAndPick(ImportSource source)
{
    Engine::WaitUntil allowed([] { return UserPermission::IsGalleryAllowed(); });
    co_await allowed;
    if (galleryNoAccessUI)
        galleryNoAccessUI->SetActive(false);
    Pick(source);
}

void ScreenCaptureManager::OnClipBoardButton(bool fromTutorial)
{
    ClosePdfViewerAndService();
    // The processing page reads this setting when its visit begins, so it has to be stored before
    // that page is launched.
    WebServiceManager::SaveBoolSetting("resultFromClipboard", true);
    // The tutorial goes straight to the result page, with no recognition in between.
    if (fromTutorial) {
        if (auto* result = Page("Screen_Resultat"))
            result->SetActive(true);
    } else if (auto* router = PageRouter::instance.get()) {
        router->LaunchScreen("Screen_CaptureProcessing", "");
    }
}

// Flips the mode and stores it in the same step, so the setting matches the manager. Without a
// manager neither changes.
void ScreenCaptureManager::OnHandWriteButtonClick()
{
    auto* ocr = OCRManager::instance.get();
    if (!ocr)
        return;
    ocr->isReadingHandWritten = !ocr->isReadingHandWritten;
    WebServiceManager::SaveBoolSetting("HandWrittenMode", ocr->isReadingHandWritten);
}

void ScreenCaptureManager::OnHandWriteInformationClick()
{
    if (popUpHandWrittenInformation)
        popUpHandWrittenInformation->SetActive(true);
}

void ScreenCaptureManager::OpenSettingsPopup()
{
    if (PopupSettings)
        PopupSettings->SetActive(true);
    else
        Engine::Debug::Log("The reading settings popup is not on this page yet");
}

void ScreenCaptureManager::CloseSettingsPopup()
{
    if (PopupSettings)
        PopupSettings->SetActive(false);
}

void ScreenCaptureManager::SwitchSettingsPopup()
{
    if (PopupSettings && PopupSettings->activeSelf()) {
        PopupSettings->SetActive(false);
        return;
    }
    // The settings are reported on opening only, since closing has already returned above. The
    // call goes through Guarded so that a reporting problem stays apart from opening the popup.
    Engine::Debug::Guarded("Could not report the display settings -> {0}", [] { Analytics::instance()->SetDisplayPersoProperty(); });
    OpenSettingsPopup();
}

void ScreenCaptureManager::LaunchAppMenuPage()
{
    if (auto* router = PageRouter::instance.get())
        router->LaunchScreen("Screen_App_Menu", "");
}

void ScreenCaptureManager::AskForCameraAccess()
{
    UserPermission::RequestCameraAccess();
    m_accessWait.Stop();
    m_accessWait = StartCoroutine(WaitForCameraAccessAndReload());
}

Engine::Routine ScreenCaptureManager::WaitForCameraAccessAndReload()
{
    Engine::WaitUntil allowed([] { return UserPermission::IsCameraAllowed(); });
    co_await allowed;
    // The page starts again, now with the camera.
    Engine::WeakPtr<Engine::GameObject> page(gameObject());
    // The restart is handed to Invoke so that the page is not switched off from inside its own
    // routine. Switching it off and on runs OnEnable again, which now finds the camera allowed and
    // shows its view.
    Invoke("RestartWithCamera", 0, [page] {
        if (!page)
            return;
        page->SetActive(false);
        page->SetActive(true);
    });
}

void ScreenCaptureManager::AskForFileAccess() { UserPermission::RequestGalleryAccess(); }

// WaitAndLaunchProcessing reads this setting at its start, so later captures skip both the gallery
// save and the question about it.
void ScreenCaptureManager::OnFileAccessDecline() { WebServiceManager::SaveBoolSetting("saveImageToGallery", false); }

void ScreenCaptureManager::CloseNoGalleryAccessUI()
{
    if (galleryNoAccessUI)
        galleryNoAccessUI->SetActive(false);
}

void ScreenCaptureManager::GoToMobileSettings()
{
    Engine::Debug::Log("The desktop has no settings page for the app: camera and picture access follow the devices and folders");
}

// Accepts digits only: "12" goes from 1 to 1 * 10 + 2 = 12, while "-3", "1.5" and " 3" give
// nothing. "0" passes as 0, because no page range is checked here.
std::optional<int> ScreenCaptureManager::ReadPageInput(const std::string& text)
{
    if (text.empty())
        return 1;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // Clamping at every digit, not at the end, keeps the next multiplication small: INT_MAX *
        // 10 + 9 fits easily in a long long, so a text of any length cannot overflow.
        value = std::min<long long>(value * 10 + (c - '0'), INT_MAX);
    }
    return int(value);
}

// A missing picker or field reads as empty text and so means page 1. Text that is not a number
// returns before the picker is hidden, which leaves it open for another try.
void ScreenCaptureManager::ConfirmPageInput()
{
    auto* picker = pdfViewer ? pdfViewer->GetComponent<PopUpAskForPage>() : nullptr;
    const std::string typed = picker && picker->pageInput ? picker->pageInput->text() : std::string();
    const std::optional<int> page = ReadPageInput(typed);
    if (!page) {
        Engine::Debug::LogWarning("Page '{0}' is not a page number: nothing to read", typed);
        return;
    }
    if (pdfViewer)
        pdfViewer->SetActive(false);
    if (auto* pdf = Tools::Service::PdfService::instance.get())
        pdf->ConfirmPageInput(*page);
    else
        Engine::Debug::LogError("Page {0} not read: no PDF is open", *page);
}

void ScreenCaptureManager::AskForPageInput()
{
    if (!pdfViewer) {
        Engine::Debug::LogError("No page picker on the capture page");
        return;
    }
    // Reset before the picker is shown, so that a new PDF does not start at the page left by the
    // previous one.
    if (auto* picker = pdfViewer->GetComponent<PopUpAskForPage>())
        picker->currentPage = 1;
    // The picker, not the loader shown while the file was chosen, is what the reader sees now.
    if (auto* loader = Page("Screen_Capture_Loading"))
        loader->SetActive(false);
    pdfViewer->SetActive(true);
}

// Called by each handler that starts a new reading, so that a PDF left open cannot mix with the
// new input. isReadingPDF is cleared together with the service, and nothing happens when neither
// picker nor service is there.
void ScreenCaptureManager::ClosePdfViewerAndService()
{
    if (pdfViewer && pdfViewer->activeSelf())
        pdfViewer->SetActive(false);
    if (auto* pdf = Tools::Service::PdfService::instance.get()) {
        Engine::GameObject::Destroy(pdf);
        if (auto* ocr = OCRManager::instance.get())
            ocr->isReadingPDF = false;
    }
}

void ScreenCaptureManager::OpenAskForReviewPopup()
{
    if (PopupAskForReview)
        PopupAskForReview->SetActive(true);
}

}
