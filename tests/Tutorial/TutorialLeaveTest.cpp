// Leaving the tutorial, at any step and either way: the pages get every control back and the next showing starts
// again at the welcome; a switch-off by the router leaves the page the router shows alone.
#include "Tutorial/TutorialFixture.h"

#include "Engine/UI/RectTransform.h"

namespace Tests {
namespace {

using S = TutorialState;

// Both suites below share this end-of-tutorial check. It reads the overlay's state after the
// overlay has gone inactive, so it must run once the tutorial has been left, never during a step.
class LeaveFixture : public TutorialFixture {
protected:
    void ExpectPagesGivenBack()
    {
        EXPECT_FALSE(overlay->activeInHierarchy());
        EXPECT_EQ(State(), S::WelcomeMessage);
        for (const char* path : { "BottomMenu/SpeechButton", "BottomMenu/TranslateButton", "BottomMenu/TurnButton", "BottomMenu/SettingsButton" }) {
            EXPECT_TRUE(ResultButton(path)->interactable()) << path;
            EXPECT_TRUE(ResultButton(path)->enabled()) << path;
        }
        EXPECT_TRUE(ResultButton("BottomMenu/ExportButton")->enabled());
        EXPECT_TRUE(ResultButton("TopMenu/ShareButton")->enabled());
        // A failed ASSERT returns from this helper only: the mask, limit and scale checks after it
        // are skipped, while the calling test goes on.
        ASSERT_TRUE(tutorial->popupScrollRect);
        EXPECT_TRUE(tutorial->popupScrollRect->enabled()) << "the settings popup's scroll view";
        for (auto& mask : tutorial->cutoutMasksNoButton)
            EXPECT_FALSE(mask->gameObject()->activeSelf());
        for (auto& mask : tutorial->cutoutMasksWithButtons)
            EXPECT_FALSE(mask->gameObject()->activeSelf());
        for (auto& limit : tutorial->clickLimits)
            EXPECT_FALSE(limit->gameObject()->activeSelf());
        // Past the capture page's own pulse of its photo button.
        driver->RunFor(1);
        // A highlight stopped partway would leave a scale such as 1.05, far outside the 0.0001
        // allowed around 1.
        for (const char* path : { "BottomMenu/PhotoButton", "BottomMenu/FileButton" })
            EXPECT_NEAR(Engine::UI::RectTransform::Of(capturePage->FindChild(path))->localScale().x, 1, 1e-4f) << path;
    }
};

// The parameter is the number of the step to leave from, cast back to the enum in the test.
class TutorialLeave : public LeaveFixture, public testing::WithParamInterface<int> { };

TEST_P(TutorialLeave, LeavingGivesEveryControlBackAndStartsAgainAtTheWelcome)
{
    const S step = S(GetParam());
    // Set before the overlay opens, so that the walk meets a refused camera and a request kept
    // waiting, and the tutorial is left with that question still open.
    if (step == S::AskForCameraPermission) {
        UserPermission::canUseCamera = UserPermission::NOT_ALLOWED;
        camera->holdAccessAnswer = true;
    }
    Open();
    WalkTo(step);
    // Into the step's own setting-up: its delays, the popup's scroll held.
    driver->RunFor(1.1);
    // Scrolling to the bottom makes this step switch the scroll view off. The assertion proves it
    // is off before leaving, otherwise finding it enabled afterwards would show nothing.
    if (step == S::ConfusionPresetChange) {
        tutorial->popupScrollRect->SetVerticalNormalizedPosition(0);
        driver->Step(3);
        ASSERT_FALSE(tutorial->popupScrollRect->enabled());
    }
    tutorial->OnLeaveClick();
    driver->Step();
    ExpectPagesGivenBack();
    EXPECT_TRUE(capturePage->activeInHierarchy());
    EXPECT_EQ(PageRouter::instance->activePageName, "Screen_Capture");
    EXPECT_FALSE(On("Screen_Resultat"));

    // The same overlay is opened a second time, so anything the first showing left behind would
    // appear here.
    Open();
    EXPECT_EQ(State(), S::WelcomeMessage);
    EXPECT_TRUE(Shown("FakeImage"));
    EXPECT_TRUE(Shown("Bubble"));
    DoStep(S::WelcomeMessage);
    EXPECT_NE(State(), S::WelcomeMessage) << "every start action runs again";
}

// Range leaves out its end: the values run from 0 to kTutorialStateCount - 1.
INSTANTIATE_TEST_SUITE_P(EveryStep, TutorialLeave, testing::Range(0, Corvane::Scripts::Screens::kTutorialStateCount));

class TutorialSwitchedOff : public LeaveFixture { };

TEST_F(TutorialSwitchedOff, TheLeaveButtonOpensTheCapturePageAfresh)
{
    Open();
    driver->RunFor(1.1);
    // A tap at the button's centre goes through the input path, where the test above calls
    // OnLeaveClick directly.
    TapAt(CentreOf(overlay->FindChild("LeaveTutorialButton")));
    EXPECT_FALSE(overlay->activeInHierarchy());
    EXPECT_TRUE(capturePage->activeInHierarchy());
    EXPECT_EQ(PageRouter::instance->activePageName, "Screen_Capture");
}

TEST_F(TutorialSwitchedOff, ByTheRouterItOnlyResetsAndLeavesTheLaunchedPageShown)
{
    Open();
    WalkTo(S::FreeUse);
    DoStep(S::FreeUse);
    // The second argument is the page the request comes from, read back below as fromPageName.
    PageRouter::instance->LaunchScreen("Screen_Terms_Of_Use", "Screen_Resultat");
    driver->Step();
    ExpectPagesGivenBack();
    EXPECT_TRUE(On("Screen_Terms_Of_Use")) << "the overlay relaunched the capture page over the request";
    EXPECT_EQ(PageRouter::instance->activePageName, "Screen_Terms_Of_Use");
    EXPECT_EQ(PageRouter::instance->fromPageName, "Screen_Resultat");
}

TEST_F(TutorialSwitchedOff, AskForContinueLeaveChoiceLeavesLikeTheLeaveButton)
{
    Open();
    WalkTo(S::AskForContinue);
    TapAt(CentreOf(overlay->FindChild("AskForContinuePopup/LeaveButton")));
    ExpectPagesGivenBack();
    // The shared check has already run the app for one more second, so a late page change would
    // show here too.
    EXPECT_TRUE(capturePage->activeInHierarchy());
    EXPECT_FALSE(On("Screen_Resultat"));
}

}
}
