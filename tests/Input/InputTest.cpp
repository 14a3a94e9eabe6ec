/*
 * Feeds window events and screen points to the UI and checks which object is hit and what
 * components see as touches, keys, focus and orientation. The raycast tests place images and query
 * GraphicRaycaster directly, while the touch tests inject events and then step the frame driver,
 * since input changes from frame to frame. A TouchRecorder stores what each Update saw, so an
 * index into its lists is a frame number. Screen points are pixels in a 540 x 960 window with y
 * pointing up, which puts the scene's center at (270, 480).
 */
#include "UI/UIInputScene.h"

#include "Engine/Core/Component.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Mask.h"
#include "Engine/UI/RectMask2D.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;
using namespace Engine::UI;

namespace {

// The center and size are layout units, two to a pixel in this scene, while raycast points are
// pixels: an image 200 units wide covers 100 pixels.
Image* AddImage(Tests::UITestScene& scene, const char* name, Vector2 center, Vector2 size, RectTransform* parent = nullptr)
{
    return scene.Add(name, center, size, parent)->gameObject()->AddComponent<Image>();
}

// Records what the frame's input looked like, from inside a component's Update.
class TouchRecorder final : public Component {
public:
    // Gets one entry per Update, an empty one for a frame without touches, so that frames and
    // backKey stay in step with the frame count.
    std::vector<std::vector<Touch>> frames;
    std::vector<bool> backKey;
    // Grows with each focus callback and not with each frame, so its length says how many changes
    // were delivered.
    std::vector<bool> focus;

    void OnApplicationFocus(bool focused) override { focus.push_back(focused); }

protected:
    void Update() override
    {
        frames.push_back(Input::touches());
        backKey.push_back(Input::GetKeyDown(KeyCode::Escape));
    }
};

}

TEST(RaycastTest, HitsTheTopMostRaycastTarget)
{
    Tests::UIInputScene scene;
    auto* below = AddImage(scene, "Below", { 0, 0 }, { 400, 400 });
    auto* above = AddImage(scene, "Above", { 0, 0 }, { 200, 200 });
    const Vector2 center(270, 480);
    EXPECT_EQ(GraphicRaycaster::RaycastTop(center), above->gameObject());
    EXPECT_EQ(GraphicRaycaster::RaycastAll(center).size(), 2u);
    // The upper image spans x 220 .. 320 and the lower one 170 .. 370, so x 350 lies in the lower
    // one alone.
    EXPECT_EQ(GraphicRaycaster::RaycastTop(center + Vector2(80, 0)), below->gameObject()); // outside the top one
    above->SetRaycastTarget(false);
    EXPECT_EQ(GraphicRaycaster::RaycastTop(center), below->gameObject());
    // The target flag is restored first, so that the miss checked next can come from the canvas
    // group alone.
    above->SetRaycastTarget(true);
    above->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    EXPECT_EQ(GraphicRaycaster::RaycastTop(center), below->gameObject());
    EXPECT_EQ(GraphicRaycaster::RaycastTop({ 5, 5 }), nullptr);
}

TEST(RaycastTest, RaycastPaddingShrinksOrGrowsTheTouchArea)
{
    Tests::UIInputScene scene; // 0.5 pixels a layout unit: the 400 x 100 bar spans x 170 .. 370
    auto* bar = AddImage(scene, "Bar", { 0, 0 }, { 400, 100 });
    EXPECT_EQ(GraphicRaycaster::RaycastTop({ 175, 480 }), bar->gameObject());
    // 111 units are 55.5 pixels, which moves the left edge from 170 to 225.5: x 175 now misses and
    // the center still hits.
    bar->SetRaycastPadding({ 111, 25, 111, 25 });
    EXPECT_EQ(GraphicRaycaster::RaycastTop({ 175, 480 }), nullptr);
    EXPECT_EQ(GraphicRaycaster::RaycastTop({ 270, 480 }), bar->gameObject());
    // Negative padding grows the area. 40 units are 20 pixels, so the left edge moves from 170 out
    // to 150 and x 155 hits, although it lies outside the drawn bar.
    bar->SetRaycastPadding({ -40, 0, 0, 0 });
    EXPECT_EQ(GraphicRaycaster::RaycastTop({ 155, 480 }), bar->gameObject());
}

TEST(RaycastTest, FollowsMasksAndRotation)
{
    Tests::UIInputScene scene;
    auto* frame = AddImage(scene, "Frame", { 0, 0 }, { 200, 200 });
    frame->gameObject()->AddComponent<RectMask2D>();
    // Unclipped, this child would span x 70 .. 470. The mask on its parent cuts it to 220 .. 320,
    // so x 300 hits and x 400 does not, although it lies within the child's own rectangle.
    auto* wide = AddImage(scene, "Wide", { 0, 0 }, { 800, 40 }, frame->rectTransform());
    EXPECT_EQ(GraphicRaycaster::RaycastTop({ 300, 480 }), wide->gameObject());
    EXPECT_EQ(GraphicRaycaster::RaycastTop({ 400, 480 }), nullptr); // clipped away
    // After the quarter turn the bar is 20 pixels wide and upright, spanning x 260 .. 280. The
    // point (270, 520) lies on it and inside the frame, while (300, 480) has left the bar and
    // falls to the frame.
    wide->rectTransform()->SetLocalEulerAngles({ 0, 0, 90 });
    EXPECT_EQ(GraphicRaycaster::RaycastTop({ 270, 520 }), wide->gameObject());
    EXPECT_EQ(GraphicRaycaster::RaycastTop({ 300, 480 }), frame->gameObject());
}

TEST(RaycastTest, ANonInteractableGroupStillBlocksButItsButtonsIgnoreTaps)
{
    Tests::UIInputScene scene;
    auto* back = AddImage(scene, "Back", { 0, 0 }, { 400, 400 })->gameObject()->AddComponent<Button>();
    auto* front = AddImage(scene, "Front", { 0, 0 }, { 200, 200 })->gameObject()->AddComponent<Button>();
    int backClicks = 0, frontClicks = 0;
    back->onClick.AddListener([&] { ++backClicks; });
    front->onClick.AddListener([&] { ++frontClicks; });
    auto* group = front->gameObject()->AddComponent<CanvasGroup>();
    // Being interactable and blocking raycasts are separate settings. With the first one off, the
    // front button is still the object hit, so it swallows the tap without a click and the back
    // button gets none either.
    group->SetInteractable(false);
    scene.Tap(Vector2 { 270, 480 });
    EXPECT_EQ(frontClicks, 0);
    EXPECT_EQ(backClicks, 0);
    group->SetBlocksRaycasts(false); // now the tap passes through to what lies below
    scene.Tap(Vector2 { 270, 480 });
    EXPECT_EQ(backClicks, 1);
}

TEST(TouchTest, TheMouseIsOneTouchWithPhasesAndDeltas)
{
    Tests::UIInputScene scene;
    auto* recorder = GameObject::Create("Recorder")->AddComponent<TouchRecorder>();
    scene.Press({ 100, 200 });
    scene.MoveTo({ 130, 180 });
    scene.driver.Step();
    scene.Release({ 130, 180 });
    scene.driver.Step();
    // The expected phases place one frame in each of Press, MoveTo and Release and one in each
    // Step call: frames 0, 1 and 3 belong to the mouse calls, 2 and 4 to the steps.
    const auto& f = recorder->frames;
    ASSERT_GE(f.size(), 5u);
    ASSERT_EQ(f[0].size(), 1u);
    EXPECT_EQ(f[0][0].phase, TouchPhase::Began);
    EXPECT_EQ(f[0][0].position, Vector2(100, 200));
    EXPECT_EQ(f[1][0].phase, TouchPhase::Moved);
    // The delta is the new position minus the one of the previous frame: (130 - 100, 180 - 200).
    EXPECT_EQ(f[1][0].deltaPosition, Vector2(30, -20));
    EXPECT_EQ(f[2][0].phase, TouchPhase::Stationary);
    EXPECT_EQ(f[3][0].phase, TouchPhase::Ended);
    // The finished touch is still listed in the frame that reports Ended and is gone in the next
    // one.
    EXPECT_TRUE(f[4].empty());
}

TEST(TouchTest, APressAndReleaseBeforeOneFrameIsStillSeenDownThenUp)
{
    Tests::UIInputScene scene;
    auto* recorder = GameObject::Create("Recorder")->AddComponent<TouchRecorder>();
    scene.Mouse(Platform::WindowEvent::Type::MouseDown, { 50, 50 });
    // Mouse only queues its event, so press and release both wait for the first step. The release
    // has to be held back a frame, or a component polling touches would miss the tap.
    scene.Mouse(Platform::WindowEvent::Type::MouseUp, { 50, 50 });
    scene.driver.Step(3);
    ASSERT_EQ(recorder->frames.size(), 3u);
    // Using at() makes an empty frame throw and fail the test, where operator[] would read past
    // the end.
    EXPECT_EQ(recorder->frames[0].at(0).phase, TouchPhase::Began);
    EXPECT_EQ(recorder->frames[1].at(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(recorder->frames[2].empty());
}

TEST(TouchTest, QuickTapsAtOnePlaceCountAsADoubleTap)
{
    Tests::UIInputScene scene;
    auto* recorder = GameObject::Create("Recorder")->AddComponent<TouchRecorder>();
    // Searches the recorded frames backwards for the latest press, because frames after a tap may
    // be empty or hold its release. The result is 0 if no press was recorded.
    auto tapCountOfLastPress = [&] {
        for (auto it = recorder->frames.rbegin(); it != recorder->frames.rend(); ++it)
            if (!it->empty() && it->front().phase == TouchPhase::Began)
                return it->front().tapCount;
        return 0;
    };
    scene.Tap(Vector2 { 200, 300 });
    EXPECT_EQ(tapCountOfLastPress(), 1);
    scene.driver.Step(3); // 0.1 s later
    // Ten pixels beside the first tap still counts as the same place.
    scene.Tap(Vector2 { 210, 300 });
    EXPECT_EQ(tapCountOfLastPress(), 2);
    scene.driver.RunFor(1.0); // too slow
    scene.Tap(Vector2 { 210, 300 });
    EXPECT_EQ(tapCountOfLastPress(), 1);
    // This tap follows the last one without a pause but lies about 443 pixels away, so the count
    // starts again at 1.
    scene.Tap(Vector2 { 400, 700 }); // quick but far away
    EXPECT_EQ(tapCountOfLastPress(), 1);
}

TEST(TouchTest, CtrlWheelIsATwoFingerPinchAboutThePointer)
{
    Tests::UIInputScene scene;
    auto* recorder = GameObject::Create("Recorder")->AddComponent<TouchRecorder>();
    scene.Mouse(Platform::WindowEvent::Type::MouseMove, { 300, 400 });
    Platform::WindowEvent wheel;
    wheel.type = Platform::WindowEvent::Type::MouseWheel;
    wheel.ctrl = true;
    wheel.wheelY = 2;
    wheel.x = 300;
    // The event is built by hand, so y is flipped here: window rows count down from the top, and
    // row 559 of 960 is y 400 counted from the bottom.
    wheel.y = 959 - 400;
    scene.window.Inject(wheel);
    scene.driver.Step(5);
    const auto& f = recorder->frames;
    ASSERT_EQ(f[0].size(), 2u);
    EXPECT_EQ(f[0][0].phase, TouchPhase::Began);
    const float before = Vector2::Distance(f[0][0].position, f[0][1].position);
    EXPECT_FLOAT_EQ(before, DesktopInput::kPinchSpan);
    // The two fingers lie on either side of the pointer, so a zoom about their midpoint keeps the
    // spot under the mouse in place.
    EXPECT_EQ((f[0][0].position + f[0][1].position) / 2, Vector2(300, 400));
    ASSERT_EQ(f[1].size(), 2u);
    EXPECT_EQ(f[1][0].phase, TouchPhase::Moved);
    const float after = Vector2::Distance(f[1][0].position, f[1][1].position);
    // Two wheel steps widen the span by 1.21, which is 1.1 times 1.1.
    EXPECT_NEAR(after / before, 1.21f, 1e-4f);
    // The previous distance, from positions minus their movement, as a pinch reads it.
    const float previous = Vector2::Distance(f[1][0].position - f[1][0].deltaPosition, f[1][1].position - f[1][1].deltaPosition);
    // Both fingers' deltas must be measured from the Began frame; otherwise a pinch that divides
    // the current distance by the previous one would get the wrong zoom.
    EXPECT_FLOAT_EQ(previous, before);
    EXPECT_EQ(f[3][0].phase, TouchPhase::Ended);
    EXPECT_TRUE(f[4].empty());
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2 {}); // a pinch does not scroll
}

TEST(TouchTest, EscapeIsTheBackKeyForOneFrameAndFocusReachesComponents)
{
    Tests::UIInputScene scene;
    auto* recorder = GameObject::Create("Recorder")->AddComponent<TouchRecorder>();
    scene.Key("Escape");
    scene.driver.Step(3);
    // Comparing the whole vector also checks that exactly three updates ran, with the key down in
    // the first alone.
    EXPECT_EQ(recorder->backKey, (std::vector<bool> { true, false, false }));
    Platform::WindowEvent focus;
    focus.type = Platform::WindowEvent::Type::FocusLost;
    scene.window.Inject(focus);
    focus.type = Platform::WindowEvent::Type::FocusGained;
    // Both focus events wait for the same step. They must arrive as two callbacks in their order,
    // not merged into the final state.
    scene.window.Inject(focus);
    scene.driver.Step();
    EXPECT_EQ(recorder->focus, (std::vector<bool> { false, true }));
}

TEST(TouchTest, OrientationFollowsTheWindowShape)
{
    Tests::UIInputScene scene;
    EXPECT_EQ(Input::deviceOrientation(), DeviceOrientation::Portrait);
    scene.window.Resize(960, 540);
    // The new window shape is looked at after a frame has run, whereas the choice of landscape
    // side below shows without one.
    scene.driver.Step();
    EXPECT_EQ(Input::deviceOrientation(), DeviceOrientation::LandscapeLeft);
    scene.ui.input().SetLandscapeSide(DeviceOrientation::LandscapeRight);
    EXPECT_EQ(Input::deviceOrientation(), DeviceOrientation::LandscapeRight);
    scene.window.Resize(540, 960);
    scene.driver.Step();
    // The chosen landscape side has no effect on a window that is taller than wide.
    EXPECT_EQ(Input::deviceOrientation(), DeviceOrientation::Portrait);
}
