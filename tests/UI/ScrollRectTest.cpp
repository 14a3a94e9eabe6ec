/*
 * Checks scroll positions, dragging, inertia and the mouse wheel on a masked view with a content
 * inside. ScrollScene builds the view, and its DragBy calls the scroll view's handlers directly,
 * while the finger and wheel tests send events through the window. A drag moves the content at
 * once; inertia and the spring back need driver steps, 30 to the second.
 */
#include "UI/UIInputScene.h"

#include "Engine/UI/Image.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Scrollbar.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;
using namespace Engine::UI;

namespace {

// A view 800 x 1000 at the screen's centre (1080 x 1920: one layout unit a pixel) and a content hung from its top.
struct ScrollScene {
    explicit ScrollScene(Vector2 contentSize = { 800, 3000 })
    {
        auto* viewRect = scene.Add("Scroll View", { 0, 0 }, { 800, 1000 });
        viewRect->gameObject()->AddComponent<Image>();
        viewRect->gameObject()->AddComponent<RectMask2D>();
        content = RectTransform::Create("Content", viewRect);
        // With anchors and pivot at the top centre, an anchored y of 0 shows the top and y grows
        // as the view scrolls down, up to 3000 - 1000 = 2000 by default. An x of 0 is centred.
        content->SetAnchors({ 0.5f, 1 }, { 0.5f, 1 });
        content->SetPivot({ 0.5f, 1 });
        content->SetSizeDelta(contentSize);
        // Keeps the content out of hit tests, so the pointer finds the view's own Image.
        content->gameObject()->AddComponent<Image>()->SetRaycastTarget(false);
        scroll = viewRect->gameObject()->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scene.driver.Step();
    }

    PointerEventData At(Vector2 screen)
    {
        PointerEventData data;
        data.position = screen;
        return data;
    }
    // Drags the content by `delta` layout units in one move, through the scroll view's own handlers.
    void DragBy(Vector2 delta, bool release)
    {
        // Starts at the view's centre. Calling the handlers directly bypasses the drag threshold,
        // so the whole delta counts. Without `release` the drag stays open and the caller has to
        // end it.
        const Vector2 start(540, 960);
        auto data = At(start);
        scroll->OnInitializePotentialDrag(data);
        scroll->OnBeginDrag(data);
        data.position = start + delta;
        scroll->OnDrag(data);
        if (release)
            scroll->OnEndDrag(data);
    }

    // The size is given because the scene's default of 540 x 960 would halve the canvas scale.
    Tests::UIInputScene scene { 1080, 1920 };
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

}

TEST(ScrollRectTest, NormalizedPositionsMapBothWays)
{
    ScrollScene s({ 1600, 3000 });
    EXPECT_FLOAT_EQ(s.scroll->verticalNormalizedPosition(), 1); // the top shows
    EXPECT_FLOAT_EQ(s.scroll->horizontalNormalizedPosition(), 0.5f);
    // Vertically y = (1 - position) * 2000, so 0.25 gives 1500. Sideways the range is 1600 - 800 =
    // 800 about the centre, from x = 400 at position 0 to -400 at 1.
    s.scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(s.content->anchoredPosition().y, 2000, 1e-3f); // the bottom end shows
    s.scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(s.content->anchoredPosition().y, 1500, 1e-3f);
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 0.25f, 1e-5f);
    s.scroll->SetHorizontalNormalizedPosition(0);
    EXPECT_NEAR(s.content->anchoredPosition().x, 400, 1e-3f); // left end at the view's left edge
    s.scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_NEAR(s.content->anchoredPosition().x, -400, 1e-3f);
    EXPECT_NEAR(s.scroll->normalizedPosition().x, 1, 1e-5f);

    s.scroll->SetVelocity({ 0, 300 });
    // 0.000001 of the 2000-unit range is 0.002 units, so the velocity survives too; the real move
    // to 0.5 below clears it.
    s.scroll->SetVerticalNormalizedPosition(0.25f + 0.000001f); // a change of 0.01 units or less moves nothing
    EXPECT_NEAR(s.content->anchoredPosition().y, 1500, 1e-3f);
    EXPECT_EQ(s.scroll->velocity().y, 300);
    s.scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_EQ(s.scroll->velocity().y, 0);
}

TEST(ScrollRectTest, AContentShorterThanTheViewCountsAsTheView)
{
    ScrollScene s({ 800, 500 });
    auto* barRect = s.scene.Add("Bar", { 500, 0 }, { 20, 1000 });
    auto* handle = RectTransform::Create("Handle", barRect);
    barRect->gameObject()->AddComponent<Image>();
    auto* bar = barRect->gameObject()->AddComponent<Scrollbar>();
    bar->SetHandleRect(handle);
    bar->SetDirection(Scrollbar::Direction::BottomToTop);
    s.scroll->SetVerticalScrollbar(bar);
    s.scene.driver.Step();
    const float position = s.scroll->verticalNormalizedPosition();
    // Nothing can scroll, so the position has no range to be measured in and either end is
    // accepted.
    EXPECT_TRUE(position == 0 || position == 1);
    EXPECT_FLOAT_EQ(bar->size(), 1); // the handle fills the bar
    s.DragBy({ 0, 300 }, true);
    s.scene.driver.RunFor(2);
    EXPECT_NEAR(s.content->anchoredPosition().y, 0, 0.5f); // springs back: nothing to scroll
}

TEST(ScrollRectTest, ElasticDragPastTheEdgeRubberBandsAndSpringsBackToRest)
{
    ScrollScene s;
    s.DragBy({ 0, -100 }, false); // pull the top 100 units down into the view
    // The pull is damped against the view's height: 100 * 0.55 / 1000 = 0.055, and 1000 * (1 - 1 /
    // 1.055) is 52.1. The sign is negative because the content hangs below the view's top.
    EXPECT_NEAR(s.content->anchoredPosition().y, -1000 * (1 - 1 / (1 + 0.055f)), 0.01f); // about 52
    auto data = s.At({ 540, 860 });
    s.scroll->OnEndDrag(data);
    // Drops any speed left by the drag, so the spring alone brings the content back.
    s.scroll->StopMovement();
    int frames = 0;
    // Waits until position and velocity have both settled; the cap of 300 frames makes a spring
    // that never rests fail instead of hang.
    while ((std::abs(s.content->anchoredPosition().y) > 0.01f || s.scroll->velocity() != Vector2 {}) && frames < 300) {
        s.scene.driver.Step();
        ++frames;
    }
    EXPECT_LT(frames, 90); // at rest within 3 s
    EXPECT_NEAR(s.content->anchoredPosition().y, 0, 0.01f);
    EXPECT_EQ(s.scroll->velocity(), Vector2 {});
}

TEST(ScrollRectTest, AFlickDecaysByTheDecelerationRateAndStops)
{
    ScrollScene s;
    // Starts at y = 1000, so the travel of about 500 units ends well before the edge at 2000 and
    // the spring takes no part.
    s.scroll->SetVerticalNormalizedPosition(0.5f);
    s.scroll->SetVelocity({ 0, 1000 });
    s.scene.driver.Step(30); // one second
    EXPECT_NEAR(s.scroll->velocity().y, 135, 1);
    s.scene.driver.RunFor(5);
    EXPECT_EQ(s.scroll->velocity().y, 0);
    const float rest = s.content->anchoredPosition().y;
    s.scene.driver.Step(10);
    EXPECT_EQ(s.content->anchoredPosition().y, rest);
    // About 1000 / ln(1 / 0.135) units travelled in all (a little less in 1/30 s steps).
    EXPECT_NEAR(rest - 1000, 1000 / std::log(1 / 0.135f), 25);
}

TEST(ScrollRectTest, ClampedNeverLeavesTheViewAndAFixedAxisKeepsItsPosition)
{
    // The content is wider than the view, so an x that stays 0 comes from the switched-off axis
    // and not from a lack of room.
    ScrollScene s({ 1600, 3000 });
    s.scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    s.scroll->SetHorizontal(false);
    s.DragBy({ 250, -300 }, true);
    EXPECT_EQ(s.content->anchoredPosition(), Vector2(0, 0));
    s.DragBy({ 250, 5000 }, true);
    EXPECT_NEAR(s.content->anchoredPosition().y, 2000, 1e-3f);
    EXPECT_EQ(s.content->anchoredPosition().x, 0);
}

TEST(ScrollRectTest, AFingerDragMovesTheContentAndLeavesInertia)
{
    ScrollScene s;
    bool began = false;
    std::vector<Vector2> positions;
    s.scroll->onValueChanged.AddListener([&](Vector2 p) { positions.push_back(p); });
    s.scene.Press({ 540, 700 });
    for (int i = 1; i <= 10; ++i) {
        s.scene.MoveTo({ 540, 700.0f + 30 * i });
        // Remembers a drag once seen, since the first moves may still be under the threshold.
        began = began || s.scroll->isDragging();
    }
    EXPECT_TRUE(began);
    const float moved = s.content->anchoredPosition().y;
    EXPECT_GT(moved, 250); // 300 pixels, less what it took to pass the drag threshold
    s.scene.Release({ 540, 1000 });
    EXPECT_FALSE(s.scroll->isDragging());
    EXPECT_GT(s.scroll->velocity().y, 100); // the flick goes on
    s.scene.driver.RunFor(6);
    EXPECT_EQ(s.scroll->velocity(), Vector2 {});
    EXPECT_GT(s.content->anchoredPosition().y, moved);
    EXPECT_FALSE(positions.empty());
    EXPECT_LT(positions.back().y, 1);
}

TEST(ScrollRectTest, TheWheelScrollsTheViewUnderThePointer)
{
    ScrollScene s;
    s.scroll->SetScrollSensitivity(50);
    Platform::WindowEvent wheel;
    wheel.type = Platform::WindowEvent::Type::MouseWheel;
    wheel.wheelY = -2; // towards the user: further down the text
    // The wheel event is given no position, so the pointer is put over the view first. A wheelY of
    // -2 at sensitivity 50 moves the content by 100 units.
    s.scene.Mouse(Platform::WindowEvent::Type::MouseMove, { 540, 960 });
    s.scene.window.Inject(wheel);
    s.scene.driver.Step();
    EXPECT_NEAR(s.content->anchoredPosition().y, 100, 1e-3f);
}
