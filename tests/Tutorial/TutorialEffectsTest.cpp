// The overlay's effects on their own: the frame-counted wait, the pop of a highlighted control, the leave button's
// shrink to a cross, and the dimming's holes.
#include "Support/FrameDriver.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Screens/TutorialManager.h"
#include "Scripts/UI/CutoutMaskUI.h"
#include "Services/Time/Waiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Corvane::Scripts::Screens::TutorialManager;
using Corvane::Services::Time::Waiter;
using Engine::UI::RectTransform;

// An empty component, needed because a routine has to be started on one.
class RoutineHost final : public Engine::Component { };

// Frames a routine takes to end, counting the frame of its start as none.
int FramesOf(Tests::FrameDriver& driver, Engine::Routine routine, int limit = 1000)
{
    // A routine that ends within StartCoroutine counts 0 frames. One that never ends returns
    // `limit`, which then fails the caller's comparison.
    auto* host = Engine::GameObject::Create("Host")->AddComponent<RoutineHost>();
    auto handle = host->StartCoroutine(std::move(routine));
    int frames = 0;
    while (handle.IsRunning() && frames < limit) {
        driver.Step();
        ++frames;
    }
    return frames;
}

TEST(Waiter, LastsTheFramesItsSumTakesAndAlwaysEnds)
{
    struct Case {
        float seconds;
        float deltaTime;
        int frames;
    };
    // 150 single-precision additions of 0.02 stay just below 3: one frame more.
    for (const Case& c : { Case { 3, 0.02f, 151 }, Case { 1, 0.25f, 4 }, Case { 0, 0.02f, 0 } }) {
        Tests::FrameDriver driver;
        Waiter waiter;
        // 0.25 is exact in binary, so four additions reach 1 with no extra frame, unlike the 0.02
        // case. A wait of 0 seconds ends before any frame passes.
        EXPECT_EQ(FramesOf(driver, waiter.Proceed(c.seconds, c.deltaTime)), c.frames) << c.seconds << " / " << c.deltaTime;
    }
    // No frame time given: the frame's own (1/30 s here), so a second lasts about 30 frames instead of for ever.
    for (float none : { 0.0f, -1.0f }) {
        Tests::FrameDriver driver;
        driver.Step();
        Waiter waiter;
        const int frames = FramesOf(driver, waiter.Proceed(1, none));
        // One frame of leeway, because thirty additions of a rounded 1/30 may land just below 1.
        EXPECT_GE(frames, 30) << none;
        EXPECT_LE(frames, 31) << none;
    }
    EXPECT_FLOAT_EQ(Waiter::StepFor(0.02f), 0.02f);
}

// Gives the tests an overlay of 1080 by 1920 with a TutorialManager and one control. The leave
// button's parts are not set here; the tests that need them assign their own.
struct EffectsFixture : testing::Test {
    Tests::FrameDriver driver;
    TutorialManager* tutorial = nullptr;
    RectTransform* control = nullptr;

    void SetUp() override
    {
        auto* root = RectTransform::Create("Overlay");
        root->SetSizeDelta({ 1080, 1920 });
        tutorial = root->gameObject()->AddComponent<TutorialManager>();
        control = RectTransform::Create("Control", root);
        driver.Step();
    }
};

TEST_F(EffectsFixture, PopGrowsForTenFramesThenSettlesAtItsOwnSize)
{
    // The starting scale of 2 must not matter: the first sample below is already the animation's
    // own 0.575.
    control->SetLocalScale({ 2, 2, 1 });
    auto handle = tutorial->StartCoroutine(tutorial->AnimateButton(Engine::WeakPtr<RectTransform>(control)));
    // Sampled before any step, since the routine has set its first scale by the time
    // StartCoroutine returns.
    std::vector<float> scales { control->localScale().x };
    while (handle.IsRunning()) {
        driver.Step();
        scales.push_back(control->localScale().x);
    }
    // One sample at the start and one for each of the 20 frames.
    ASSERT_EQ(scales.size(), 21u);
    // Growth is 0.075 a frame: 0.575 plus nine steps gives 1.25 at index 9. The way back is 0.025
    // a frame: 1.225 at index 10, and 1.0 ten steps after the peak, at index 19.
    EXPECT_NEAR(scales[0], 0.575f, 1e-5f);
    EXPECT_NEAR(scales[9], 1.25f, 1e-5f);
    EXPECT_NEAR(scales[10], 1.225f, 1e-5f);
    // A control that was larger keeps the animation's last scale.
    EXPECT_NEAR(scales[19], 1.0f, 1e-5f);
    EXPECT_EQ(control->localScale().y, control->localScale().x);
}

TEST_F(EffectsFixture, LeaveButtonShowsItsLabelThenShrinksToTheCross)
{
    auto* button = RectTransform::Create("Leave", tutorial->gameObject());
    auto* label = Engine::GameObject::Create("Label", button->gameObject());
    auto* cross = Engine::GameObject::Create("Cross", button->gameObject());
    tutorial->leaveTutorialButton = button;
    tutorial->leaveTutorialText = label;
    tutorial->leaveTutorialCross = cross;
    auto handle = tutorial->StartCoroutine(tutorial->AnimateCloseButton());
    // Checked before any frame passes, so the full width and the label must be set in the
    // routine's first stretch.
    EXPECT_FLOAT_EQ(button->rect().width, 400);
    EXPECT_TRUE(label->activeSelf());
    EXPECT_FALSE(cross->activeSelf());
    // The 3 s wait at the frame time of the start (1/30 s): 90 frames give or take one.
    driver.Step(89);
    // After 89 frames the wait is still on or has just ended, and the button has not begun to
    // grow.
    EXPECT_FLOAT_EQ(button->localScale().x, 1);
    std::vector<float> widths;
    float widthAtCross = 0;
    bool grew = false;
    while (handle.IsRunning() && widths.size() < 200) {
        driver.Step();
        // Remembered across frames because the growth is brief and the scale is back at 1 by the
        // end.
        grew = grew || button->localScale().x > 1.09f;
        const float width = button->rect().width;
        // Records a width only when it is smaller than the last, so frames that leave the width
        // alone add nothing. The first must be below the starting 400.
        if (widths.empty() ? width < 400 : width < widths.back())
            widths.push_back(width);
        if (cross->activeSelf() && widthAtCross == 0)
            widthAtCross = width;
    }
    EXPECT_TRUE(grew);
    // From 380 down in steps of 20, the seventeenth width is 380 - 16 * 20 = 60.
    ASSERT_EQ(widths.size(), 17u);
    for (size_t i = 0; i < widths.size(); ++i)
        EXPECT_FLOAT_EQ(widths[i], 380 - 20.0f * float(i));
    // The cross appears at the fifteenth width, 380 - 14 * 20 = 100, before the shrinking is over.
    EXPECT_FLOAT_EQ(widthAtCross, 100);
    EXPECT_FALSE(label->activeSelf());
    EXPECT_EQ(button->localScale().x, 1);
}

// A scale of 0 must not keep the routine from finishing, and the button still ends at width 60 and
// scale 1. Label and cross are left unset here, so the routine has to manage without them.
TEST_F(EffectsFixture, LeaveButtonAtZeroScaleStillEnds)
{
    auto* button = RectTransform::Create("Leave", tutorial->gameObject());
    button->SetLocalScale({ 0, 0, 1 });
    tutorial->leaveTutorialButton = button;
    auto handle = tutorial->StartCoroutine(tutorial->AnimateCloseButton());
    ASSERT_TRUE(driver.RunUntil([&] { return !handle.IsRunning(); }, 400));
    EXPECT_FLOAT_EQ(button->rect().width, 60);
    EXPECT_EQ(button->localScale().x, 1);
}

TEST(CutoutMaskUI, RendersAsACutOutAndLetsTapsThroughItsShownHolesOnly)
{
    Tests::FrameDriver driver;
    auto* root = RectTransform::Create("Overlay");
    root->SetSizeDelta({ 1000, 1000 });
    auto* dimmingRect = RectTransform::Create("Dimming", root);
    dimmingRect->Stretch();
    auto* dimming = dimmingRect->gameObject()->AddComponent<Corvane::UI::CutoutMaskUI>();
    auto* hole = RectTransform::Create("Hole", root);
    hole->SetSizeDelta({ 200, 100 });
    hole->SetAnchoredPosition({ 300, 0 });
    dimming->cutouts = { hole };
    driver.Step();

    EXPECT_EQ(dimming->materialForRendering().GetInt("_StencilComp"), 6);
    // GetInt returns the given default of -1 when the property is not set, so the stencil setting
    // exists on the rendering material alone.
    EXPECT_EQ(dimming->material().GetInt("_StencilComp", -1), -1) << "the image's own material stays as it was";
    // Takes a world point into the dimming's own space and asks whether the dimming would catch a
    // tap there. False means the tap passes through.
    auto hits = [&](Engine::Vector2 world) {
        Engine::Vector2 local;
        return dimmingRect->InverseTransformPoint(world, local) && dimming->Raycast(local);
    };
    const Engine::Vector2 inHole = hole->TransformPoint({ 0, 0 });
    // 120 units above the hole's pivot is outside its height of 100, yet still well within the
    // dimming's 1000.
    const Engine::Vector2 beside = hole->TransformPoint({ 0, 120 });
    EXPECT_FALSE(hits(inHole));
    EXPECT_TRUE(hits(beside));
    hole->gameObject()->SetActive(false);
    // The world point was computed while the hole was shown, so the same spot is tested with and
    // without it.
    EXPECT_TRUE(hits(inHole)) << "a hidden mask makes no hole";
}

}
