#include "Widgets/ReadingScrollScene.h"

#include "Engine/Render/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;
using namespace Engine::UI;

namespace {

// Three layers 800 x 3000 hung from the view's top, each at its own x: content 0, marks, gradient.
struct Layers {
    explicit Layers(bool horizontal = false)
    {
        text = s.AddLayer("Text", { 800, 3000 });
        marks = s.AddLayer("Marks", { 800, 3000 }, 40);
        gradient = s.AddLayer("Gradient", { 800, 3000 }, -25);
        s.scroll->SetContents({ text, marks, gradient });
        s.scroll->SetHorizontal(horizontal);
        s.scene.driver.Step();
    }

    // Drags by `delta` layout units in one move, through the scroll view's own handlers.
    void DragBy(Vector2 delta, bool release)
    {
        PointerEventData data;
        data.position = { 540, 960 };
        s.scroll->OnInitializePotentialDrag(data);
        s.scroll->OnBeginDrag(data);
        data.position += delta;
        s.scroll->OnDrag(data);
        if (release)
            s.scroll->OnEndDrag(data);
    }

    // Every layer at content 0's y, and each at its own x.
    void ExpectTogether(float x0 = 0, float x1 = 40, float x2 = -25) const
    {
        const float y = text->anchoredPosition().y;
        EXPECT_EQ(marks->anchoredPosition().y, y);
        EXPECT_EQ(gradient->anchoredPosition().y, y);
        EXPECT_EQ(text->anchoredPosition().x, x0);
        EXPECT_EQ(marks->anchoredPosition().x, x1);
        EXPECT_EQ(gradient->anchoredPosition().x, x2);
    }

    Tests::ReadingScrollScene s;
    RectTransform* text = nullptr;
    RectTransform* marks = nullptr;
    RectTransform* gradient = nullptr;
};

}

TEST(MultiScrollRectTest, WithHorizontalOffADragMovesEveryLayerAndEachKeepsItsOwnX)
{
    Layers l;
    EXPECT_EQ(l.s.scroll->content(), l.text);
    l.DragBy({ 250, 300 }, true);
    EXPECT_NEAR(l.text->anchoredPosition().y, 300, 1e-3f);
    l.ExpectTogether();

    // By a finger, through the event system.
    l.s.scene.Drag({ 540, 700 }, { 700, 1000 }, 10);
    EXPECT_GT(l.text->anchoredPosition().y, 500);
    l.ExpectTogether();
    l.s.scene.driver.RunFor(6); // the flick runs out with every layer along
    EXPECT_EQ(l.s.scroll->velocity(), Vector2 {});
    l.ExpectTogether();
}

TEST(MultiScrollRectTest, PulledPastTheTopEveryLayerRubberBandsAndSpringsBackTogether)
{
    Layers l;
    l.DragBy({ 0, -100 }, false);
    EXPECT_NEAR(l.text->anchoredPosition().y, -1000 * (1 - 1 / (1 + 0.055f)), 0.01f); // about 52
    l.ExpectTogether();
    PointerEventData data;
    l.s.scroll->OnEndDrag(data);
    l.s.scroll->StopMovement();
    int frames = 0;
    while ((std::abs(l.text->anchoredPosition().y) > 0.01f || l.s.scroll->velocity() != Vector2 {}) && frames < 300) {
        l.s.scene.driver.Step();
        l.ExpectTogether();
        ++frames;
    }
    // A critically damped spring of 0.1 s closes 52 units to 0.01 in well under a second.
    EXPECT_LT(frames, 30);
    EXPECT_NEAR(l.marks->anchoredPosition().y, 0, 0.01f);
    EXPECT_EQ(l.s.scroll->velocity(), Vector2 {});
}

TEST(MultiScrollRectTest, AFlickDecaysByTheDecelerationRateWithEveryLayerAlong)
{
    Layers l;
    l.s.scroll->SetVerticalNormalizedPosition(0.5f);
    l.s.scroll->SetVelocity({ 0, 1000 });
    l.s.scene.driver.Step(30); // one second
    EXPECT_NEAR(l.s.scroll->velocity().y, 135, 1);
    l.ExpectTogether();
    l.s.scene.driver.RunFor(5);
    EXPECT_EQ(l.s.scroll->velocity().y, 0); // stopped once below 1 unit a second
    const float rest = l.gradient->anchoredPosition().y;
    l.s.scene.driver.Step(10);
    EXPECT_EQ(l.gradient->anchoredPosition().y, rest);
    l.ExpectTogether();
}

TEST(MultiScrollRectTest, NormalizedPositionsMoveEveryLayer)
{
    struct Case {
        bool horizontal;
        float marksX, gradientX; // where the layers stand on x after the request
    };
    // A scrolling x is shared (the layers line up with content 0); a fixed one stays each layer's own.
    for (const Case& c : { Case { false, 40, -25 }, Case { true, 0, 0 } }) {
        SCOPED_TRACE(c.horizontal ? "horizontal on" : "horizontal off");
        Layers l(c.horizontal);
        l.s.scroll->SetVerticalNormalizedPosition(0.5f);
        EXPECT_NEAR(l.text->anchoredPosition().y, 1000, 1e-3f);
        l.ExpectTogether(0, c.marksX, c.gradientX);
        EXPECT_NEAR(l.s.scroll->verticalNormalizedPosition(), 0.5f, 1e-5f);

        // A change of 0.01 units or less moves nothing and keeps the velocity.
        l.s.scroll->SetVelocity({ 0, 300 });
        l.s.scroll->SetVerticalNormalizedPosition(0.5f + 0.000004f);
        EXPECT_NEAR(l.marks->anchoredPosition().y, 1000, 1e-3f);
        EXPECT_EQ(l.s.scroll->velocity().y, 300);
        l.s.scroll->SetVerticalNormalizedPosition(0);
        EXPECT_NEAR(l.gradient->anchoredPosition().y, 2000, 1e-3f);
        EXPECT_EQ(l.s.scroll->velocity().y, 0);
        l.ExpectTogether(0, c.marksX, c.gradientX);
    }
}

TEST(MultiScrollRectTest, TheWheelMovesEveryLayer)
{
    Layers l;
    l.s.scroll->SetScrollSensitivity(50);
    PointerEventData data;
    data.scrollDelta = { 0, -2 }; // towards the user: further down the text
    l.s.scroll->OnScroll(data);
    EXPECT_NEAR(l.text->anchoredPosition().y, 100, 1e-3f);
    l.ExpectTogether();
}

TEST(MultiScrollRectTest, AGoneLayerIsSkippedAndWithoutContentZeroNothingMoves)
{
    Layers l;
    GameObject::Destroy(l.marks->gameObject());
    l.s.scene.driver.Step();
    l.DragBy({ 0, 200 }, true);
    EXPECT_NEAR(l.gradient->anchoredPosition().y, 200, 1e-3f);

    GameObject::Destroy(l.text->gameObject());
    l.s.scene.driver.Step();
    EXPECT_EQ(l.s.scroll->content(), nullptr);
    EXPECT_FALSE(l.s.scroll->IsActive());
    l.DragBy({ 0, 300 }, true);
    l.s.scroll->SetVelocity({ 0, 1000 });
    l.s.scroll->SetVerticalNormalizedPosition(0);
    l.s.scene.driver.Step(10);
    EXPECT_NEAR(l.gradient->anchoredPosition().y, 200, 1e-3f);
}

// The engine's comparisons, as the scroll view relies on them.
TEST(MultiScrollRectTest, BoundsAndSizesCompareAsTheScrollMathExpects)
{
    // Boxes are equal when centres and extents are (squared differences below 1e-10).
    const Bounds box { { 0, 0 }, { 1, 1 } };
    EXPECT_TRUE(box == (Bounds { { 0, 0 }, { 1.000015f, 1 } })); // extents differ by 7.5e-6
    EXPECT_FALSE(box == (Bounds { { 0, 0 }, { 1.00003f, 1 } }));
    EXPECT_FALSE(box == (Bounds { { 0.00002f, 0 }, { 1, 1 } }));
    // Sizes are equal within 1e-6 of the larger, or 8 x the smallest positive float near 0.
    EXPECT_TRUE(Mathf::Approximately(1000, 1000.0005f));
    EXPECT_FALSE(Mathf::Approximately(1000, 1000.002f));
    EXPECT_TRUE(Mathf::Approximately(0, 1e-44f));
    EXPECT_FALSE(Mathf::Approximately(0, 1e-40f));
}
