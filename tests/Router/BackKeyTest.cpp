// The back key: from any page it returns to the capture page with that page's own clean-up, forgets a shown
// result page's reading position, drops the capture preview and stops speech; a second press within half a second
// quits, a slower one does not.

#include "Result/ResultFixture.h"
#include "Support/AwsFakeServices.h"
#include "Support/SilentMp3.h"

#include "Engine/Core/Time.h"
#include "Platform/Audio/IAudioPlayer.h"
#include "Scene/PagesLayout.h"
#include "Scripts/Tools/InputManager.h"
#include "Scripts/Tools/Speech/AWSPollySpeaker.h"
#include "Scripts/UI/LoaderManager.h"
#include "Support/FrameDriver.h"

#include <gtest/gtest.h>

namespace {

using Corvane::Scripts::Tools::InputManager;
using Speaker = Corvane::Scripts::Tools::Speech::AWSPollySpeaker;
using Tests::PageRouter;

// Queues a whole key stroke, down and up, without running a frame. The caller steps the driver
// afterwards so that the InputManager gets to see it.
void InjectBack(Platform::HeadlessWindow& window)
{
    Platform::WindowEvent event;
    event.type = Platform::WindowEvent::Type::KeyDown;
    event.key = "Escape";
    window.Inject(event);
    event.type = Platform::WindowEvent::Type::KeyUp;
    window.Inject(event);
}

// Adds speech and the back key to the result pages of the base fixture. The speaker talks to a
// local fake, so a test can check that back stops playback without reaching a real service.
struct BackKeyTest : Tests::ResultFixture {
    void SetUp() override
    {
        ResultFixture::SetUp();
        aws.Start();
        // This source is static and captures the fixture, so it is set before the speaker is
        // created and cleared in TearDown while the fixture still exists.
        Speaker::clientConfigSource = [this] { return aws.ClientConfig(); };
        Engine::GameObject::Create("Audio")->AddComponent<Speaker>();
        Engine::GameObject::Create("BackKey")->AddComponent<InputManager>();
        // Past the first half second, where a first press would quit.
        driver->RunFor(1);
    }
    void TearDown() override
    {
        Speaker::clientConfigSource = {};
        ResultFixture::TearDown();
    }

    void PressBack()
    {
        InjectBack(*window);
        driver->Step();
    }

    // Swaps the window's sides only when the orientation differs, so 540 x 960 becomes 960 x 540
    // and a second call with the same argument changes no size. The frame step runs either way,
    // which gives the pages a chance to react to the turn.
    void TurnWindow(bool landscape)
    {
        const int longSide = std::max(window->Width(), window->Height());
        const int shortSide = std::min(window->Width(), window->Height());
        if ((window->Width() > window->Height()) != landscape)
            window->Resize(landscape ? longSide : shortSide, landscape ? shortSide : longSide);
        driver->Step();
    }

    // The pages shown, by name.
    std::vector<std::string> ShownPages() const
    {
        // The names come in the order of kPageNames. Comparing the whole list with a single name
        // therefore also proves that no other page is left on.
        std::vector<std::string> shown;
        for (std::string_view name : Scene::kPageNames) {
            if (On(std::string(name).c_str()))
                shown.emplace_back(name);
        }
        return shown;
    }

    Tests::AwsFakeServices aws;
};

}

TEST_F(BackKeyTest, FromEveryPageTheBackKeyLeadsToTheCapturePageAlone)
{
    const std::vector<std::string> captureOnly { "Screen_Capture" };
    for (std::string_view name : Scene::kPageNames) {
        SCOPED_TRACE(std::string(name));
        if (name == "Screen_Resultat" || name == "Screen_Resultat_Landscape")
            ShowNewText("Le chat dort.");
        // The landscape page stays only while the window is landscape.
        TurnWindow(name == "Screen_Resultat_Landscape");
        // The landscape page is entered from the portrait one, as after a turn of the device; the
        // other pages are entered from the capture page.
        PageRouter::instance->LaunchScreen(std::string(name), name == "Screen_Resultat_Landscape" ? "Screen_Resultat" : "Screen_Capture");
        driver->Step();
        if (name != "First_Connection_Screen")
            ASSERT_TRUE(On(std::string(name).c_str()));
        PressBack();
        EXPECT_EQ(ShownPages(), captureOnly);
        EXPECT_EQ(PageRouter::instance->activePageName, "Screen_Capture");
        // An empty from-name means the back key leaves no page to return to, so going back again
        // cannot reopen the page just closed.
        EXPECT_EQ(PageRouter::instance->fromPageName, "");
        EXPECT_FALSE(Engine::Application::quitRequested());
        TurnWindow(false);
        // Waits longer than the half second in which a second press quits. Without it the press of
        // the next round could count as a double press.
        driver->RunFor(0.6);
    }
}

TEST_F(BackKeyTest, BackFromAResultPageForgetsItsReadingPositionStopsSpeechAndClosesItsPopup)
{
    for (const char* name : { "Screen_Resultat", "Screen_Resultat_Landscape" }) {
        SCOPED_TRACE(name);
        auto* page = std::string(name) == "Screen_Resultat" ? portrait : landscape;
        ShowNewText("Le chat dort sur le tapis.");
        // The portrait page needs no launch of its own here, as the assertion below confirms; the
        // landscape page is opened only after the window has been turned.
        if (page == landscape) {
            TurnWindow(true);
            PageRouter::instance->LaunchScreen(name, "Screen_Resultat");
            driver->Step();
        }
        auto clip = Platform::AudioClip::FromMp3(Tests::SilentMp3(2000));
        ASSERT_TRUE(clip.Ok());
        auto& audio = Platform::PlatformServices::Audio();
        audio.SetClip(clip.Value());
        audio.Play();
        page->OpenSettingsPopup();
        // The reading position is held twice, in the page and in the settings store. Both are set
        // to 3 so that the test sees both return to -1, which stands for no word.
        page->wordSelectedForAudio = 3;
        store->EditAppData("wordSelectedForAudio", int32_t(3));
        ocr->SetOCRTextureToProcess(Picture());
        driver->Step();
        ASSERT_TRUE(page->gameObject()->activeInHierarchy());
        ASSERT_TRUE(page->PopupSettings->activeInHierarchy());

        PressBack();
        EXPECT_EQ(page->wordSelectedForAudio, -1);
        EXPECT_EQ(store->GetIntAppDataValueFromKey("wordSelectedForAudio"), -1);
        EXPECT_FALSE(audio.IsPlaying());
        EXPECT_FALSE(audio.HasClip());
        EXPECT_FALSE(ocr->_loadedTexture);
        EXPECT_FALSE(page->PopupSettings->activeInHierarchy());
        TurnWindow(false);
        driver->RunFor(0.6);
    }
}

TEST_F(BackKeyTest, OnTheCapturePageItStillStopsSpeechButLeavesTheStoredWordAlone)
{
    ShowCapturePage();
    auto clip = Platform::AudioClip::FromMp3(Tests::SilentMp3(2000));
    ASSERT_TRUE(clip.Ok());
    auto& audio = Platform::PlatformServices::Audio();
    audio.SetClip(clip.Value());
    audio.Play();
    // No result page is open, so the stored 7 must survive the press, whereas back from a result
    // page resets it to -1. Stopping the audio does not depend on the page.
    store->EditAppData("wordSelectedForAudio", int32_t(7));
    PressBack();
    EXPECT_TRUE(On("Screen_Capture"));
    EXPECT_FALSE(audio.IsPlaying());
    EXPECT_FALSE(audio.HasClip());
    EXPECT_EQ(store->GetIntAppDataValueFromKey("wordSelectedForAudio"), 7);
}

TEST_F(BackKeyTest, BackDuringTheEditionEndsTheCaptureFlow)
{
    ShowCapturePage();
    ocr->SetOCRTextureToProcess(Picture());
    capture->StartCaptureFlow();
    driver->Step();
    ASSERT_TRUE(On("Screen_Edit_Image"));
    // The count is kept as well as the page state: a processing page that opened and closed again
    // during the later wait would escape On() but not the counter.
    const int launches = processingShows->shown;
    PressBack();
    EXPECT_FALSE(On("Screen_Edit_Image"));
    EXPECT_FALSE(ocr->_loadedTexture);
    // The flow does not go on to the processing page later.
    driver->RunFor(5);
    EXPECT_EQ(processingShows->shown, launches);
    EXPECT_FALSE(On("Screen_CaptureProcessing"));
    // Either there is no source left or it reports the editing as done; in both cases a loader has
    // nothing to wait for.
    EXPECT_TRUE(Corvane::Scripts::UI::LoaderManager::sources.isDoneEditing == nullptr
        || Corvane::Scripts::UI::LoaderManager::sources.isDoneEditing());
}

// The key alone, with no router, page or manager: whatever is missing is skipped.
TEST(BackKeyTimingTest, ASecondPressWithinHalfASecondQuitsAndASlowerOneDoesNot)
{
    struct Case {
        const char* what;
        // The frame, counted from the start, in which the first press is handled; 1 means the very
        // first frame.
        int framesBeforeFirst;
        int framesApart; // 0: one press only
        bool firstQuits;
        bool secondQuits;
    };
    // Frames of 1/30 s: 12 frames are 0.4 s, 15 exactly 0.5 s, 18 are 0.6 s.
    const Case cases[] {
        { "a press in the first half second quits at once", 1, 0, true, false },
        { "a first press after the first half second", 30, 0, false, false },
        { "presses 0.4 s apart", 30, 12, false, true },
        { "presses 14 frames apart", 30, 14, false, true },
        { "presses 0.5 s apart", 30, 15, false, false },
        { "presses 0.6 s apart", 30, 18, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new driver for each case starts the clock again and drops the quit request: the first
        // case ends with one, and the second expects none.
        Tests::FrameDriver driver;
        Platform::HeadlessWindow window(540, 960);
        Engine::UI::UISystem ui(driver.runtime(), window);
        Engine::GameObject::Create("BackKey")->AddComponent<InputManager>();
        driver.Step(c.framesBeforeFirst - 1);
        InjectBack(window);
        driver.Step();
        EXPECT_EQ(Engine::Application::quitRequested(), c.firstQuits);
        if (c.framesApart == 0)
            continue;
        // The step after the injection is the last of the gap, hence the minus one: for 12 frames,
        // 11 pass empty and the press is handled in the twelfth, 0.4 s after the first. The limit
        // itself is excluded, so 14 frames (about 0.467 s) quit and 15 (0.5 s) do not.
        driver.Step(c.framesApart - 1);
        InjectBack(window);
        driver.Step();
        EXPECT_EQ(Engine::Application::quitRequested(), c.secondQuits);
        // Slower presses never quit: each one is remembered anew.
        if (!c.secondQuits) {
            driver.Step(c.framesApart - 1);
            InjectBack(window);
            driver.Step();
            EXPECT_FALSE(Engine::Application::quitRequested());
        }
    }
}

// Without result pages the router's stand-in for a missing name is the capture page, which has no result
// component: nothing is called on it.
TEST(BackKeyTimingTest, WithoutResultPagesTheStandInPageIsLeftAlone)
{
    Tests::FrameDriver driver;
    Platform::HeadlessWindow window(540, 960);
    Engine::UI::UISystem ui(driver.runtime(), window);
    auto* canvas = Engine::GameObject::Create("Canvas");
    // The page is created under the canvas before the router is added, so that it is among the
    // children the router gathers.
    auto* capture = Engine::GameObject::Create("Screen_Capture", canvas);
    capture->SetActive(true);
    canvas->AddComponent<PageRouter>();
    Engine::GameObject::Create("BackKey")->AddComponent<InputManager>();
    // Thirty frames are one second, so the press goes to navigation instead of quitting as one in
    // the first half second would.
    driver.Step(30);
    InjectBack(window);
    driver.Step();
    EXPECT_TRUE(capture->activeInHierarchy());
    EXPECT_EQ(PageRouter::instance->activePageName, "Screen_Capture");
    EXPECT_FALSE(Engine::Application::quitRequested());
}
