/*
 * Plays the capture page through taps and direct calls, then checks what is shown, what is stored
 * and how often processing was launched. Most cases follow one path: the photo button or an
 * imported texture opens the edition page, its delay runs out, the picture is saved if the setting
 * and access allow it, and the processing page is launched. The doubles are changed between steps,
 * and the permission state has to be read again after each change of access. The remaining cases
 * cover the button animation, reachability, the handwriting switch, the source language and the
 * page number field.
 */
#include "Capture/CaptureFixture.h"

#include "Engine/Input/Input.h"
#include "Platform/Clipboard/IClipboard.h"
#include "Scripts/UI/CorvaneSwitch.h"

#include <climits>

using namespace Tests;

namespace {

struct CapturePageTest : CaptureFixture {
    void SetUp() override
    {
        CaptureFixture::SetUp();
        // The server stays silent, so a launched recognition gets no answer that could move the
        // app on while launches are being counted.
        server.Script({ .neverAnswer = true });
        camera->frames.push_back(Frame(640, 480));
        ShowCapturePage();
        driver->RunFor(1.1); // the network buttons are back
    }
    Screens::ScreenImageEditionManager* Edition() const { return Find("Screen_Edit_Image")->GetComponent<Screens::ScreenImageEditionManager>(); }
    // Looks at the whole chain of parents: a child left active under a hidden page counts as not
    // shown.
    bool Shown(const std::string& path) const { return Find(path)->activeInHierarchy(); }
    // The edition page's own delay and a little more: the flow has ended.
    void EditionEnds() { driver->RunFor(Edition()->secondsToWait + 0.3); }
    float IconAlpha(const std::string& button) const { return Find(button + "/icon")->GetComponent<Engine::TextElement>()->color().a; }
};

}

TEST_F(CapturePageTest, ThePhotoAndPasteButtonsPulseFromHalfToOneAndAHalfThenSettleAtOne)
{
    // SetUp has already run past the opening pulse, so the page is hidden and shown to start it
    // again.
    capturePage->SetActive(false);
    capturePage->SetActive(true);
    std::vector<float> photo, paste;
    for (int frame = 0; frame < 24; ++frame) {
        driver->Step();
        photo.push_back(Engine::UI::RectTransform::Of(capture->photoButton.get())->localScale().x);
        paste.push_back(Engine::UI::RectTransform::Of(capture->clipBoardButton.get())->localScale().x);
    }
    std::vector<float> expected;
    // Ten frames up in steps of 0.1: the first reading is 0.6 and the tenth 1.5. The starting 0.5
    // is not read, because each reading follows a step.
    for (int i = 1; i <= 10; ++i)
        expected.push_back(0.5f + 0.1f * float(i));
    // Ten frames down in steps of 0.05, from 1.45 to 1.0. The last four of the 24 readings have no
    // entry here and must stay at 1.
    for (int i = 1; i <= 10; ++i)
        expected.push_back(1.5f - 0.05f * float(i));
    for (size_t i = 0; i < photo.size(); ++i) {
        const float want = i < expected.size() ? expected[i] : 1.0f;
        EXPECT_NEAR(photo[i], want, 1e-4f) << "frame " << i;
        EXPECT_NEAR(paste[i], want, 1e-4f) << "frame " << i;
    }
}

TEST_F(CapturePageTest, NetworkButtonsFollowReachabilityAndTheirIconsComeBackAfterOneSecond)
{
    const std::vector<std::string> network = { "Screen_Capture/BottomMenu/GalleryButton", "Screen_Capture/BottomMenu/FileButton" };
    // Shown again: icons dimmed for a second, usable from the next frame's check on.
    capturePage->SetActive(false);
    capturePage->SetActive(true);
    for (const auto& button : network)
        EXPECT_NEAR(IconAlpha(button), 125.0f / 255.0f, 1e-4f) << button;
    driver->Step();
    for (const auto& button : network)
        EXPECT_TRUE(ButtonAt(button)->IsInteractable()) << button;
    // 0.8 seconds keep the check inside the dimmed second; the 0.3 further on carry it past the
    // end.
    driver->RunFor(0.8);
    EXPECT_NEAR(IconAlpha(network[0]), 125.0f / 255.0f, 1e-4f);
    driver->RunFor(0.3);
    for (const auto& button : network)
        EXPECT_FLOAT_EQ(IconAlpha(button), 1) << button;

    online = false;
    driver->Step();
    for (const auto& button : network)
        EXPECT_FALSE(ButtonAt(button)->IsInteractable()) << button;
    EXPECT_FALSE(ButtonAt("Screen_Capture/BottomMenu/PhotoButton")->IsInteractable());
    EXPECT_FALSE(Shown("Screen_Capture/BottomMenu/PhotoButton"));
    EXPECT_TRUE(Shown("Screen_Capture/BottomMenu/OfflinePhotoButton"));
    EXPECT_TRUE(Shown("Screen_Capture/ErrorNetworkingPopup"));
    EXPECT_FALSE(ButtonAt("Screen_Capture/BottomMenu/PasteButton")->IsInteractable());

    online = true;
    // Set before the step, because the page looks at the clipboard during its frame. Being online
    // is not enough for the paste button: without text it stays unusable.
    Platform::PlatformServices::Clipboard().SetText("Bonjour");
    driver->Step();
    for (const auto& button : network)
        EXPECT_TRUE(ButtonAt(button)->IsInteractable()) << button;
    EXPECT_TRUE(ButtonAt("Screen_Capture/BottomMenu/PhotoButton")->IsInteractable());
    EXPECT_TRUE(Shown("Screen_Capture/BottomMenu/PhotoButton"));
    EXPECT_FALSE(Shown("Screen_Capture/BottomMenu/OfflinePhotoButton"));
    EXPECT_FALSE(Shown("Screen_Capture/ErrorNetworkingPopup"));
    // Paste is usable exactly when the clipboard holds text.
    EXPECT_TRUE(ButtonAt("Screen_Capture/BottomMenu/PasteButton")->IsInteractable());
    Platform::PlatformServices::Clipboard().SetText("");
    driver->Step();
    EXPECT_FALSE(ButtonAt("Screen_Capture/BottomMenu/PasteButton")->IsInteractable());
}

TEST_F(CapturePageTest, APhotoIsSavedWhenTheSettingIsOnAndItIsACameraPhotoAskingForAccessFirst)
{
    struct Case {
        const char* what;
        bool setting;
        bool cameraPhoto;
        Platform::AccessStatus access;
        const char* popupAnswer; // the popup's button tapped, or nothing when it must not ask
        size_t saves;
        bool settingAfter;
    };
    const Case cases[] = {
        { "setting off", false, true, Platform::AccessStatus::Authorised, nullptr, 0, false },
        { "camera photo, access granted", true, true, Platform::AccessStatus::Authorised, nullptr, 1, true },
        { "unedited imported image", true, false, Platform::AccessStatus::Authorised, nullptr, 0, true },
        { "no access yet: asked, then allowed", true, true, Platform::AccessStatus::NotDetermined, "Primary", 1, true },
        { "no access yet: declined", true, true, Platform::AccessStatus::NotDetermined, "Quiet", 0, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PageRouter::instance->LaunchScreen("Screen_Capture", "");
        driver->Step();
        gallery->saved.clear();
        gallery->access = c.access;
        // The double's access has just changed, so it is asked again; otherwise the answer of the
        // previous case would still be in force.
        UserPermission::GetGalleryPermission();
        store->EditAppData("saveImageToGallery", c.setting);
        // Noted for each case, since the counter runs on through the loop and every case must add
        // exactly one launch.
        const int launches = processingShows->shown;
        if (c.cameraPhoto) {
            capture->OnPhotoButton();
        } else {
            // Stands for an import: the texture is set directly and the flow started without the
            // photo button, so nothing marks it as a camera photo and it must not be saved.
            ocr->SetOCRTextureToProcess(Picture());
            capture->StartCaptureFlow();
        }
        EXPECT_TRUE(Shown("Screen_Edit_Image"));
        EditionEnds();
        if (c.popupAnswer) {
            ASSERT_TRUE(Shown("Screen_Capture/PopupAskForSave"));
            EXPECT_FALSE(Shown("Screen_Edit_Image"));
            // While the popup asks, the edition page is gone but processing must still be waiting
            // for the answer.
            EXPECT_EQ(processingShows->shown, launches);
            if (std::string(c.popupAnswer) == "Primary")
                gallery->access = Platform::AccessStatus::Authorised; // what the reader answers when asked
            Tap(std::string("Screen_Capture/PopupAskForSave/Panel/") + c.popupAnswer);
            driver->Step();
        } else {
            EXPECT_FALSE(Shown("Screen_Capture/PopupAskForSave"));
        }
        EXPECT_EQ(gallery->saved.size(), c.saves);
        EXPECT_EQ(processingShows->shown, launches + 1);
        // Declining is the only case that changes the stored setting, from true to false; a
        // granted request leaves it on.
        EXPECT_EQ(store->GetBoolAppDataValueFromKey("saveImageToGallery"), c.settingAfter);
    }
}

TEST_F(CapturePageTest, TheSavePopupWaitsForTheAccessAnswerBeforeItSavesAndGoesOn)
{
    store->EditAppData("saveImageToGallery", true);
    gallery->access = Platform::AccessStatus::NotDetermined;
    // Keeps the request open after the tap, so that the time between question and answer can be
    // looked at; AnswerAccess ends it.
    gallery->holdAccessAnswer = true;
    UserPermission::GetGalleryPermission();
    capture->OnPhotoButton();
    EditionEnds();
    ASSERT_TRUE(Shown("Screen_Capture/PopupAskForSave"));
    const int launches = processingShows->shown;
    Tap("Screen_Capture/PopupAskForSave/Panel/Primary");
    EXPECT_FALSE(Shown("Screen_Capture/PopupAskForSave"));
    // A full second without an answer: the popup has closed, yet nothing may be saved or launched
    // on the strength of the tap alone.
    driver->RunFor(1);
    EXPECT_TRUE(gallery->saved.empty());
    EXPECT_EQ(processingShows->shown, launches);
    gallery->AnswerAccess(Platform::AccessStatus::Authorised);
    driver->Step();
    EXPECT_EQ(gallery->saved.size(), 1u);
    EXPECT_EQ(processingShows->shown, launches + 1);
}

TEST_F(CapturePageTest, AnEditionLeftWithBackEndsItsCaptureSoTheNextPhotoLaunchesOnceAndSavesOnce)
{
    store->EditAppData("saveImageToGallery", true);
    const int launches = processingShows->shown;
    const int loaderLaunches = loaderShows->shown;
    capture->OnPhotoButton();
    // The preview must still be up for the next tap, so this pause has to stay shorter than the
    // edition page's own delay.
    driver->RunFor(0.5);
    Tap("Screen_Edit_Image/PreviewPhase/PreviewArea/PreviewFrame");
    Tap("Screen_Edit_Image/Edition/TopMenu/BackButton");
    EXPECT_FALSE(Shown("Screen_Edit_Image"));
    // Gives the abandoned flow time to launch processing, should it still be running after the
    // back button.
    driver->RunFor(3);
    EXPECT_EQ(processingShows->shown, launches);

    capture->OnPhotoButton();
    EditionEnds();
    driver->RunFor(1);
    EXPECT_EQ(processingShows->shown, launches + 1);
    // A flow left over from the first photo would launch beside the second one and raise this
    // count by two.
    EXPECT_EQ(loaderShows->shown, loaderLaunches + 1);
    EXPECT_EQ(gallery->saved.size(), 1u);
}

TEST_F(CapturePageTest, ThePhotoIsTheFramedPreviewAndGoesToTheEditionPage)
{
    capture->OnPhotoButton();
    ASSERT_TRUE(ocr->_loadedTexture);
    // The available area (the page, 1080 x 1920 layout units) as rendered: the frame's colour in its middle, the
    // black around the fitted frame at its top.
    const auto& photo = *ocr->_loadedTexture;
    // Fitted to the width of 1080, a 640 x 480 frame is 1080 * 480 / 640 = 810 rows high and
    // cannot fill the 1920 rows. Rows count from the bottom, so row 1060 lies a little above the
    // middle and row 1900 near the top.
    EXPECT_EQ(photo.width(), 1080);
    EXPECT_EQ(photo.height(), 1920);
    const auto middle = photo.GetPixel32(540, 960 + 100);
    EXPECT_NEAR(middle.r, 200, 3);
    EXPECT_NEAR(middle.g, 90, 3);
    EXPECT_EQ(photo.GetPixel32(540, 1900), Engine::Color::black().ToColor32());
    driver->Step();
    EXPECT_TRUE(Shown("Screen_Edit_Image"));
    EXPECT_TRUE(Edition()->hasEditionToSave);
}

TEST_F(CapturePageTest, AWindowMadeLandscapeTurnsTheLayoutSoThePhotoIsKeptAsFramed)
{
    window->Resize(960, 540);
    driver->Step(2);
    // Secures the premise: LandscapeLeft is an orientation for which TextureTools turns a picture
    // by a quarter, so a turn applied here by mistake would show as 1080 x 1920.
    ASSERT_EQ(Engine::Input::deviceOrientation(), Engine::DeviceOrientation::LandscapeLeft);
    capture->OnPhotoButton();
    ASSERT_TRUE(ocr->_loadedTexture);
    // The landscape page as framed, 1920 x 1080, not turned a quarter: its text stays upright.
    EXPECT_EQ(ocr->_loadedTexture->width(), 1920);
    EXPECT_EQ(ocr->_loadedTexture->height(), 1080);
}

TEST_F(CapturePageTest, WithoutCameraAccessThePageStaysFreeAndThePhotoButtonOnlyShowsTheAccessPanel)
{
    camera->access = Platform::AccessStatus::Denied;
    // Brings the denial into UserPermission before the page is shown again, so that the page
    // starts without access.
    UserPermission::GetCameraPermission();
    capturePage->SetActive(false);
    capturePage->SetActive(true);
    driver->Step();
    // Nothing over the page: a reader without a camera can paste or import at once.
    EXPECT_FALSE(Shown("Screen_Capture/CameraNoAccess"));
    EXPECT_FALSE(Shown("Screen_Capture/CameraView"));
    // Removes any earlier picture, so that the missing texture further down speaks for this tap
    // alone.
    ocr->CleanPreview();
    Tap("Screen_Capture/BottomMenu/PhotoButton");
    driver->Step();
    EXPECT_TRUE(Shown("Screen_Capture/CameraNoAccess"));
    EXPECT_FALSE(ocr->_loadedTexture);
    EXPECT_FALSE(Shown("Screen_Edit_Image"));
    Tap("Screen_Capture/CameraNoAccess/Panel/Quiet");
    driver->Step();
    EXPECT_FALSE(Shown("Screen_Capture/CameraNoAccess"));
    EXPECT_TRUE(Shown("Screen_Capture"));
    // Shown again, the page still waits for the photo button.
    capturePage->SetActive(false);
    capturePage->SetActive(true);
    driver->Step();
    EXPECT_FALSE(Shown("Screen_Capture/CameraNoAccess"));
    // Brings the access panel back, because Tap fails on a target that is not active.
    capture->OnPhotoButton();

    // Granted: the page starts again with the preview.
    camera->access = Platform::AccessStatus::Authorised;
    Tap("Screen_Capture/CameraNoAccess/Panel/Primary");
    driver->Step(2);
    EXPECT_EQ(UserPermission::canUseCamera, UserPermission::ALLOWED);
    EXPECT_TRUE(Shown("Screen_Capture/CameraView"));
    EXPECT_FALSE(Shown("Screen_Capture/CameraNoAccess"));
}

TEST_F(CapturePageTest, TheHandWritingSwitchFlipsTheModeAndEveryStartBeginsInPrint)
{
    auto* handSwitch = capture->handWrittenToggle.get();
    ASSERT_TRUE(handSwitch);
    Tap("Screen_Capture/TopMenu/HandWriting");
    EXPECT_TRUE(ocr->isReadingHandWritten);
    EXPECT_TRUE(store->GetBoolAppDataValueFromKey("HandWrittenMode"));
    EXPECT_TRUE(handSwitch->IsToggled());
    Tap("Screen_Capture/TopMenu/HandWritingInfo");
    EXPECT_TRUE(Shown("Screen_Capture/HandWritingInformation"));

    // The next start of the OCR manager begins in print: mode, setting and switch.
    Find("Screen_Capture/HandWritingInformation")->SetActive(false);
    // A second manager plays the part of a new start. The first one lives on, so the mode is read
    // from the new object, while the store and the switch are shared by both.
    auto* restarted = Engine::GameObject::Create("Restarted")->AddComponent<Corvane::Scripts::Managers::OCRManager>();
    driver->Step(2);
    EXPECT_FALSE(restarted->isReadingHandWritten);
    EXPECT_FALSE(store->GetBoolAppDataValueFromKey("HandWrittenMode"));
    EXPECT_FALSE(handSwitch->IsToggled());
}

TEST_F(CapturePageTest, ThePageKeepsTheSourceLanguageAtEnglishWithOneWriteNotOneAFrame)
{
    store->EditAppData("sourceLanguageCode", "fr");
    // Noted after the change to "fr", so that only the page's own writes count. The first frame
    // that finds another language writes "en"; the other frames find it in place and must write
    // nothing.
    const int writes = preferences->writes;
    driver->Step(30);
    EXPECT_EQ(Setting("sourceLanguageCode"), "en");
    EXPECT_EQ(preferences->writes - writes, 1);
}

TEST(PageInputTest, TheFieldGivesPageOneWhenEmptyItsNumberWhenDigitsAndNothingElse)
{
    // No value means the input is refused: a sign, a letter or a leading blank is enough. Leading
    // zeros are dropped, and a number too large for an int ends at INT_MAX instead of wrapping
    // round or being refused.
    const std::pair<const char*, std::optional<int>> cases[] = {
        { "", 1 },
        { "3", 3 },
        { "0012", 12 },
        { "99999999999999999999", INT_MAX },
        { "-1", std::nullopt },
        { "2a", std::nullopt },
        { " 4", std::nullopt },
    };
    for (const auto& [text, page] : cases)
        EXPECT_EQ(Screens::ScreenCaptureManager::ReadPageInput(text), page) << "'" << text << "'";
}

TEST_F(CapturePageTest, TheTopBarSettingsButtonOpensAndClosesTheReadingSettings)
{
    ShowCapturePage();
    // Forty frames are twice the length of the opening pulse, so the taps meet a settled page even
    // if the launch above started it again.
    driver->Step(40);
    Tap("Screen_Capture/TopMenu/SettingsButton");
    EXPECT_TRUE(Shown("Screen_Capture/PopupSettings"));
    Tap("Screen_Capture/PopupSettings/Panel/Tabs/CloseButton");
    EXPECT_FALSE(Shown("Screen_Capture/PopupSettings"));
}
