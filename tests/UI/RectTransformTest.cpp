/*
 * Checks how anchors, offsets, pivot, rotation and scale turn into screen points, and how the
 * canvas scales its layout to the screen. No frame is stepped here: rectangles are read straight
 * after the setters, and only the screen resize needs a canvas update first. World points are
 * pixels from the bottom-left of the screen, and corners 0, 1 and 2 are the bottom-left, top-left
 * and top-right.
 */
#include "UI/UITestScene.h"

#include "Engine/UI/RectTransformUtility.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::UI;

namespace {

void ExpectNear(Vector2 actual, Vector2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

}

TEST(RectTransformTest, AnchorsOffsetsAndPivotResolveTheRect)
{
    Tests::UITestScene scene(1080, 1920); // scale 1: world units are layout units
    auto* parent = scene.Add("Parent", { 0, 0 }, { 400, 200 });
    auto* child = RectTransform::Create("Child", parent);
    // Stretched anchors turn the offsets into insets: 400 - 10 - 30 = 360 wide and 200 - 20 - 40 =
    // 140 high. The max offsets are negative because they point inwards from the top-right.
    child->SetAnchors({ 0, 0 }, { 1, 1 });
    child->SetOffsetMin({ 10, 20 });
    child->SetOffsetMax({ -30, -40 });
    EXPECT_EQ(child->rect().size(), Vector2(360, 140));
    ExpectNear(child->offsetMin(), { 10, 20 });
    ExpectNear(child->offsetMax(), { -30, -40 });
    // Parent spans x 340..740, y 860..1060 on the 1080 x 1920 screen.
    auto corners = child->GetWorldCorners();
    ExpectNear(corners[0], { 350, 880 });
    ExpectNear(corners[2], { 710, 1020 });

    // The anchored position stays (-10, -10) but now counts from the parent's top-left (340,
    // 1060). The child's top-left lands on (330, 1050), and 140 below that is 910.
    child->SetPivot({ 0, 1 });
    EXPECT_EQ(child->rect().position(), Vector2(0, -140));
    // The anchored position now places the top-left corner: the rectangle moves with its pivot.
    ExpectNear(child->GetWorldCorners()[0], { 330, 910 });
}

TEST(RectTransformTest, SizeDeltaAddsToTheAnchoredAreaAndSizeWithAnchorsSolvesIt)
{
    Tests::UITestScene scene(1080, 1920);
    auto* parent = scene.Add("Parent", { 0, 0 }, { 400, 200 });
    auto* child = RectTransform::Create("Child", parent);
    child->SetAnchors({ 0.25f, 0 }, { 0.75f, 1 });
    // The anchors span half of 400, so the width is 200 + 10 = 210 and the height 200 - 50 = 150.
    // Asking for a width of 300 below solves this backwards: 300 - 200 = 100.
    child->SetSizeDelta({ 10, -50 });
    EXPECT_EQ(child->rect().size(), Vector2(210, 150));
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_EQ(child->sizeDelta(), Vector2(100, -50));
    child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 20, 60);
    EXPECT_EQ(child->rect().height, 60);
    ExpectNear(child->GetWorldCorners()[1], { 390, 1060 - 20 });
}

TEST(RectTransformTest, RotationScaleAndMirrorTurnAboutThePivot)
{
    Tests::UITestScene scene(1080, 1920);
    auto* rect = scene.Add("Box", { 0, 0 }, { 200, 100 });
    rect->SetLocalEulerAngles({ 0, 0, 90 });
    auto corners = rect->GetWorldCorners();
    // A quarter turn counter-clockwise: the bottom-left corner (-100, -50) goes to (50, -100) about the centre.
    ExpectNear(corners[0], { 540 + 50, 960 - 100 });
    // The rotation is cleared so that the scale is measured alone: the top-right (100, 50) goes to
    // (200, 25).
    rect->SetLocalEulerAngles({});
    rect->SetLocalScale({ 2, 0.5f, 1 });
    ExpectNear(rect->GetWorldCorners()[2], { 540 + 200, 960 + 25 });
    rect->SetLocalScale(Vector3::one());
    rect->SetLocalEulerAngles({ 0, 180, 0 }); // half a turn about the vertical axis mirrors x
    ExpectNear(rect->GetWorldCorners()[0], { 540 + 100, 960 - 50 });
}

TEST(RectTransformTest, ScreenAndLocalPointsConvertBothWays)
{
    Tests::UITestScene scene(540, 960); // canvas scale 0.5
    auto* rect = scene.Add("Box", { 100, -200 }, { 300, 300 });
    rect->SetLocalEulerAngles({ 0, 0, 30 });
    rect->SetLocalScale({ 1.5f, 1.5f, 1 });
    const Vector2 local(40, -70);
    const Vector2 screen = rect->TransformPoint(local);
    Vector2 back;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, back));
    ExpectNear(back, local);
    // Half a side is 150 in local units, so 149 and 151 lie just inside and just outside the edge,
    // whatever the rotation and scale.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rect, rect->TransformPoint({ 149, 149 })));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rect, rect->TransformPoint({ 151, 0 })));
    ExpectNear(rect->position(), { 270 + 50, 480 - 100 });

    // A zero scale flattens x, so there is no inverse and the conversion reports failure.
    rect->SetLocalScale({ 0, 1, 1 });
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, back));
}

TEST(RectTransformTest, WorldPositionSetterPlacesThePivot)
{
    Tests::UITestScene scene(540, 960);
    auto* parent = scene.Add("Parent", { 100, 100 }, { 200, 200 });
    auto* child = scene.Add("Child", { 0, 0 }, { 10, 10 }, parent);
    // The parent's centre is at (270 + 50, 480 + 50) = (320, 530) in pixels. The difference of
    // (-20, -30) doubles to (-40, -60) layout units at scale 0.5.
    child->SetPosition({ 300, 500 });
    ExpectNear(child->position(), { 300, 500 });
    ExpectNear(child->anchoredPosition(), { (300 - 320) * 2.0f, (500 - 530) * 2.0f });
}

TEST(CanvasTest, ScalesTheReferenceLayoutToTheScreen)
{
    struct Case {
        int w, h;
        float scale;
        Vector2 size;
    };
    // The scale is the smaller of the width and height ratios to the reference. For 800 x 960
    // these are about 0.74 and 0.5, so 0.5 wins and the canvas is 800 / 0.5 = 1600 units wide.
    const Case cases[] = {
        { 540, 960, 0.5f, { 1080, 1920 } },
        { 1080, 1920, 1, { 1080, 1920 } },
        { 1920, 1080, 1, { 1920, 1080 } }, // wider than tall: the landscape reference
        { 960, 540, 0.5f, { 1920, 1080 } },
        { 800, 960, 0.5f, { 1600, 1920 } }, // the reference stays whole; the canvas grows sideways
    };
    for (const auto& c : cases) {
        Tests::UITestScene scene(c.w, c.h);
        EXPECT_FLOAT_EQ(scene.canvas->scaleFactor(), c.scale) << c.w << "x" << c.h;
        EXPECT_EQ(scene.root->rect().size(), c.size) << c.w << "x" << c.h;
        auto corners = scene.root->GetWorldCorners();
        ExpectNear(corners[0], { 0, 0 });
        ExpectNear(corners[2], { float(c.w), float(c.h) });
    }
}

TEST(CanvasTest, FollowsTheScreenAtTheNextCanvasUpdate)
{
    Tests::UITestScene scene(540, 960);
    // The canvas was made for a portrait screen, so the update has to change its reference as well
    // as its size.
    Screen::SetSize(960, 540);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(scene.root->rect().size(), Vector2(1920, 1080));
    EXPECT_EQ(scene.canvas->referenceResolution(), Canvas::kLandscapeReference);
}
