/*
 * Exercises an on/off switch whose knob slides a fixed step per frame. The fixture builds a track,
 * a knob and the switch component in a test scene, then the tests tap or set the switch, step the
 * scene driver and read back the knob's x, the track's colour and the state. Toggle flips the
 * state at once and lets the slide catch up over later frames, while SetToggle puts the knob at
 * its end directly and leaves no slide running.
 */
#include "Widgets/WidgetScene.h"

#include "Engine/UI/Image.h"
#include "Scripts/UI/CorvaneSwitch.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;
using namespace Engine::UI;
using Corvane::UI::CorvaneSwitch;

namespace {

const Color kOn = Color::FromBytes(0x7E, 0xF4, 0xB5);
const Color kOff = Color::FromBytes(0xE2, 0xE2, 0xE2);

// A switch whose knob rests at x = -40 when off and +40 when on: a step of 10, 8 steps for a full travel.
struct SwitchFixture {
    SwitchFixture()
    {
        auto* object = scene.Add("Switch", { 0, 0 }, { 160, 80 });
        track = object->gameObject()->AddComponent<Image>();
        knob = scene.Add("Handle", { -40, 0 }, { 60, 60 }, object);
        toggle = object->gameObject()->AddComponent<CorvaneSwitch>();
        toggle->backGround = object->gameObject();
        toggle->handle = knob->gameObject();
        // The off end. The on end is its mirror, +40, as SetToggle(true) shows below.
        toggle->handlePosX = -40;
        toggle->enabledBackgroundColor = kOn;
        toggle->disabledBackgroundColor = kOff;
    }
    float x() const { return knob->anchoredPosition().x; }

    Tests::WidgetScene scene;
    Image* track = nullptr;
    RectTransform* knob = nullptr;
    CorvaneSwitch* toggle = nullptr;
};

}

TEST(CorvaneSwitchTest, AFullTravelTakesEightFramesOfAQuarterStep)
{
    SwitchFixture f;
    f.toggle->Toggle();
    EXPECT_TRUE(f.toggle->IsToggled());
    EXPECT_EQ(f.track->color(), kOn);

    // This sample precedes the first Step, so the list holds ten values for nine frames.
    std::vector<float> xs { f.x() };
    for (int frame = 0; frame < 9; ++frame) {
        f.scene.driver.Step();
        xs.push_back(f.x());
    }
    // The tap's own frame moves the knob once, the next seven bring it to the end, then it rests.
    const std::vector<float> expected { -30, -20, -10, 0, 10, 20, 30, 40, 40, 40 };
    EXPECT_EQ(xs, expected);

    f.toggle->Toggle();
    EXPECT_FALSE(f.toggle->IsToggled());
    EXPECT_EQ(f.track->color(), kOff);
    // Toggle has already moved the knob from 40 to 30, so seven steps of 10 remain to -40.
    f.scene.driver.Step(7);
    EXPECT_FLOAT_EQ(f.x(), -40);
}

TEST(CorvaneSwitchTest, SetToggleShowsTheStateAtOnceAndAClickThenAnimatesBack)
{
    SwitchFixture f;
    f.toggle->SetToggle(true);
    EXPECT_TRUE(f.toggle->IsToggled());
    EXPECT_FLOAT_EQ(f.x(), 40);
    EXPECT_EQ(f.track->color(), kOn);
    // Frames after SetToggle would reveal a slide still running by moving the knob off 40.
    f.scene.driver.Step(3);
    EXPECT_FLOAT_EQ(f.x(), 40);

    // Setting the state it already has must not act as a flip.
    f.toggle->SetToggle(true);
    EXPECT_TRUE(f.toggle->IsToggled());

    f.toggle->Toggle();
    EXPECT_FLOAT_EQ(f.x(), 30);
    f.scene.driver.Step(6);
    EXPECT_FLOAT_EQ(f.x(), -30);
    f.scene.driver.Step();
    EXPECT_FLOAT_EQ(f.x(), -40);

    f.toggle->SetToggle(false);
    EXPECT_FALSE(f.toggle->IsToggled());
    EXPECT_EQ(f.track->color(), kOff);
}

TEST(CorvaneSwitchTest, ATapDuringTheSlideEndsInTheStateItShows)
{
    SwitchFixture f;
    f.toggle->Toggle();
    f.scene.driver.Step(3);
    EXPECT_FLOAT_EQ(f.x(), 0);

    // Back to off from mid-way: only the new slide runs, and it ends at the off end.
    f.toggle->Toggle();
    // More frames than the way back needs: a leftover first slide would still pull the knob right
    // and spoil the end position.
    f.scene.driver.Step(10);
    EXPECT_FALSE(f.toggle->IsToggled());
    EXPECT_FLOAT_EQ(f.x(), -40);

    // SetToggle during a slide stops it too.
    f.toggle->Toggle();
    f.scene.driver.Step(2);
    f.toggle->SetToggle(false);
    f.scene.driver.Step(10);
    EXPECT_FALSE(f.toggle->IsToggled());
    EXPECT_FLOAT_EQ(f.x(), -40);
}

TEST(CorvaneSwitchTest, TheLastStepIsNotClamped)
{
    SwitchFixture f;
    // Starting 5 off the usual place, eight steps of 10 give -35 + 80 = 45, past the on end at 40.
    f.knob->SetAnchoredPosition({ -35, 0 });
    f.toggle->Toggle();
    f.scene.driver.Step(10);
    EXPECT_FLOAT_EQ(f.x(), 45);
}

TEST(CorvaneSwitchTest, AnEmptyKnobOrTrackOnlyFlipsTheState)
{
    // The fixture is not used here because it fills in the knob and track that this test leaves
    // unset.
    Tests::WidgetScene scene;
    auto* toggle = scene.Add("Switch", { 0, 0 }, { 160, 80 })->gameObject()->AddComponent<CorvaneSwitch>();
    toggle->Toggle();
    toggle->SetToggle(false);
    scene.driver.Step(2);
    EXPECT_FALSE(toggle->IsToggled());
}
