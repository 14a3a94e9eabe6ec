/*
 * Tests a layout in which blocks follow one another down a column and take their heights from
 * their text or children. UIAttachToRect does the following and sizing, RectTransfromUtility adds
 * up child heights, UIAttachToRectCache records who follows whom, and UIAttachToSprite ties a
 * sprite to an object. Tests build blocks under a shared column, then either step frames to let
 * heights and positions settle or call an update method directly to check one calculation.
 * Positions are measured downwards from the parent's top, so y is negative for blocks lower down.
 */
#include "Widgets/WidgetScene.h"

#include "Engine/Text/TextElement.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Scripts/UI/RectTransfromUtility.h"
#include "Scripts/UI/UIAttachToRect.h"
#include "Scripts/UI/UIAttachToRectCache.h"
#include "Scripts/UI/UIAttachToSprite.h"
#include "Text/TextFonts.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;
using namespace Engine::UI;
using Corvane::Scripts::Tools::RectTransfromUtility;
using Corvane::Scripts::Tools::UIAttachToRect;
using Corvane::Scripts::Tools::UIAttachToRectCache;
using Corvane::Scripts::Tools::UIAttachToSprite;
using Tests::TextFonts;

namespace {

const char* kShort = "Quilbo reads with you.";
// Long enough to wrap at the 800 width; the stacking test relies on it taking more than 2.5 lines.
const char* kLong = "Quilbo reads with you. Take a photo of a page, and the text comes back in the letters, spacing and "
                    "colours that suit you best, ready to be read aloud, translated or simplified.";

// A column 800 wide under the top of the canvas: blocks of text, each following the one above it.
class ResponsiveLayoutTest : public ::testing::Test {
protected:
    // The column has no target to follow; its part is to take its height from its children.
    ResponsiveLayoutTest()
    {
        content = Block("Content", scene.root);
        column = content->gameObject()->AddComponent<UIAttachToRect>();
    }

    // A block anchored at its parent's top centre, its pivot at its own top.
    RectTransform* Block(const char* name, RectTransform* parent)
    {
        // With the pivot at the top, a change of height moves the bottom edge and leaves the top
        // where it is. Top and Bottom below depend on this.
        auto* rect = RectTransform::Create(name, parent);
        rect->SetAnchors({ 0.5f, 1 }, { 0.5f, 1 });
        rect->SetPivot({ 0.5f, 1 });
        // The height of 10 is a starting value that a text block replaces with the height of its
        // text.
        rect->SetSizeDelta({ 800, 10 });
        return rect;
    }

    // Pass the gap as a positive distance: it is negated because y grows upwards, so 24 becomes an
    // offset of -24. The block is created under the column, and tests that need another parent
    // move it afterwards.
    UIAttachToRect* TextBlock(const char* name, const char* text, RectTransform* follows = nullptr, float gap = 0)
    {
        auto* rect = Block(name, content);
        auto* element = rect->gameObject()->AddComponent<TextElement>();
        element->SetFontRegistry(TextFonts::Registry());
        element->SetFont(TextFonts::Andika);
        element->SetFontSize(40);
        element->SetText(text);
        auto* follower = rect->gameObject()->AddComponent<UIAttachToRect>();
        follower->targetToFollow = follows;
        follower->staticOffset = { 0, -gap };
        return follower;
    }

    static RectTransform* RectOf(UIAttachToRect* follower) { return RectTransform::Of(follower->gameObject()); }
    static float Top(RectTransform* rect) { return rect->anchoredPosition().y; }
    // A block with its top at -100 and a height of 50 ends at -150.
    static float Bottom(RectTransform* rect) { return rect->anchoredPosition().y - rect->rect().height; }
    static float TextHeight(UIAttachToRect* follower)
    {
        auto* text = follower->GetComponent<TextElement>();
        // Rebuilds the text layout first, so the preferred height belongs to the current text even
        // if no frame has run since it was set.
        text->ForceMeshUpdate();
        return text->preferredHeight();
    }

    Tests::WidgetScene scene;
    RectTransform* content = nullptr;
    UIAttachToRect* column = nullptr;
};

}

TEST_F(ResponsiveLayoutTest, TextBlocksOfChangingHeightStackUnderOneAnother)
{
    auto* title = TextBlock("Title", kShort);
    auto* body = TextBlock("Body", kShort, RectOf(title), 24);
    auto* footer = TextBlock("Footer", kShort, RectOf(body), 24);
    // Body depends on Title, Footer on Body and the column on the three of them, so a few frames
    // are allowed for the chain to settle.
    scene.driver.Step(3);

    const float line = TextHeight(title);
    // Guards the comparisons below, which could hold trivially if the text measured zero.
    ASSERT_GT(line, 20);
    EXPECT_FLOAT_EQ(RectOf(title)->rect().height, line);
    // Without a target, this text block's top comes to rest half its own height below the column's
    // top: a line of 60 would put it at -30.
    EXPECT_FLOAT_EQ(Top(RectOf(title)), -line / 2);
    EXPECT_FLOAT_EQ(Top(RectOf(body)), Bottom(RectOf(title)) - 24);
    EXPECT_FLOAT_EQ(Top(RectOf(footer)), Bottom(RectOf(body)) - 24);
    // The column adds up heights and gaps, here three lines and two gaps of 24, rather than
    // measuring where the lowest block ends.
    EXPECT_FLOAT_EQ(content->rect().height, 3 * line + 48);

    // The body grows to several lines: the footer moves down under it and the column grows with it.
    body->GetComponent<TextElement>()->SetText(kLong);
    scene.driver.Step(3);
    const float bodyHeight = TextHeight(body);
    EXPECT_GT(bodyHeight, 2.5f * line);
    EXPECT_FLOAT_EQ(RectOf(body)->rect().height, bodyHeight);
    EXPECT_FLOAT_EQ(Top(RectOf(footer)), Bottom(RectOf(body)) - 24);
    EXPECT_FLOAT_EQ(content->rect().height, 2 * line + bodyHeight + 48);

    // Hidden, the body leaves its place to the footer, which follows the body's own target.
    body->gameObject()->SetActive(false);
    scene.driver.Step(3);
    EXPECT_FLOAT_EQ(Top(RectOf(footer)), Bottom(RectOf(title)) - 24);
    // The hidden body takes its gap with it, leaving two lines and one gap of 24.
    EXPECT_FLOAT_EQ(content->rect().height, 2 * line + 24);

    body->gameObject()->SetActive(true);
    scene.driver.Step(3);
    EXPECT_FLOAT_EQ(Top(RectOf(footer)), Bottom(RectOf(body)) - 24);
}

TEST_F(ResponsiveLayoutTest, AContainerShrinksAsItsChildrenHideButNeverBelowZero)
{
    // Added once to the column's total, whatever number of children is showing.
    column->onlyHeightOffset = -30;
    RectTransform* blocks[3];
    const float heights[3] = { 100, 60, 40 };
    for (int i = 0; i < 3; ++i) {
        blocks[i] = Block("Block", content);
        blocks[i]->SetSizeDelta({ 800, heights[i] });
        // onlyPosition leaves the block's height as set above instead of working it out from its
        // content.
        blocks[i]->gameObject()->AddComponent<UIAttachToRect>()->onlyPosition = true;
    }
    scene.driver.Step(2);
    EXPECT_FLOAT_EQ(content->rect().height, 100 + 60 + 40 - 30);

    // The first two values are 100 - 30 = 70 and 40 - 30 = 10. With the last block hidden the sum
    // would be -30, which is held at 0.
    const float expected[3] = { 60 + 40 - 30, 40 - 30, 0 };
    for (int i = 0; i < 3; ++i) {
        blocks[i]->gameObject()->SetActive(false);
        scene.driver.Step(2);
        EXPECT_FLOAT_EQ(content->rect().height, expected[i]) << "after hiding block " << i;
    }
}

TEST_F(ResponsiveLayoutTest, PositionsFollowTheTargetByOffsetOrDirectlyUnderIt)
{
    auto* target = Block("Target", content);
    target->SetAnchoredPosition({ 50, -200 });
    target->SetSizeDelta({ 400, 120 });

    struct Case {
        Vector2 targetOffset;
        Vector2 staticOffset;
        Vector2 expected;
    };
    // The second case gives x = 50 - 0.5 * 400 = -150 and y = -200 - 0.25 * 120 = -230. In the
    // third the target's height counts once although a target offset is set as well: y = -200 -
    // 120 - 24 = -344.
    const Case cases[] = {
        { { 0, 1 }, { 0, 0 }, { 50, -320 } },         // shifted down by the target's height
        { { 0.5f, 0.25f }, { 0, 0 }, { -150, -230 } }, // fractions of the target's width and height
        { { 0, 1 }, { 10, -24 }, { 60, -344 } },      // a static offset: directly under it, plus the offset
    };
    for (const auto& c : cases) {
        auto* rect = Block("Follower", content);
        auto* follower = rect->gameObject()->AddComponent<UIAttachToRect>();
        follower->onlyPosition = true;
        follower->targetToFollow = target;
        follower->targetOffset = c.targetOffset;
        follower->staticOffset = c.staticOffset;
        // Called directly, so the result comes from this one calculation with no frames in
        // between.
        follower->UpdatePosition();
        EXPECT_EQ(rect->anchoredPosition(), c.expected) << c.targetOffset.x << "," << c.targetOffset.y;
    }

    auto* loose = Block("Loose", content)->gameObject()->AddComponent<UIAttachToRect>();
    loose->staticOffset = { 12, -34 };
    // With no target the static offset itself becomes the position.
    loose->UpdatePosition();
    EXPECT_EQ(RectOf(loose)->anchoredPosition(), Vector2(12, -34));
}

TEST_F(ResponsiveLayoutTest, AFollowChainWithACycleStopsAtTheInactiveTarget)
{
    auto* a = Block("A", content);
    auto* b = Block("B", content);
    a->SetAnchoredPosition({ 0, -100 });
    a->SetSizeDelta({ 800, 50 });
    auto* followsB = a->gameObject()->AddComponent<UIAttachToRect>();
    auto* followsA = b->gameObject()->AddComponent<UIAttachToRect>();
    // A and B follow each other. As both are inactive, a search for an active target that passes
    // from a hidden block to its own target would go round without end unless it stops.
    followsB->targetToFollow = b;
    followsA->targetToFollow = a;
    a->gameObject()->SetActive(false);
    b->gameObject()->SetActive(false);

    auto* rect = Block("C", content);
    auto* follower = rect->gameObject()->AddComponent<UIAttachToRect>();
    follower->onlyPosition = true;
    follower->targetToFollow = a;
    follower->staticOffset = { 0, -10 };
    follower->UpdatePosition();
    // The position is taken from A despite its being inactive: -100 for its top, less 50 for its
    // height and 10 for the offset.
    EXPECT_EQ(rect->anchoredPosition(), Vector2(0, -160));
    // Ordinary frames must also get through the cycle and reach the same place.
    scene.driver.Step(2);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(0, -160));
}

TEST_F(ResponsiveLayoutTest, OnTheTermsPageAFollowerSitsUnderTheTargetsRenderedText)
{
    // The page is recognised by this object name among the follower's parents, so renaming it
    // changes how the follower is placed.
    auto* page = Block("Screen_Terms_Of_Use", content);
    auto* title = TextBlock("Title", kShort);
    RectOf(title)->gameObject()->SetParent(page->gameObject());
    // Set after the move to the page, so that the position is relative to the new parent.
    RectOf(title)->SetAnchoredPosition({ 30, -40 });
    auto* rect = Block("Body", page);
    auto* follower = rect->gameObject()->AddComponent<UIAttachToRect>();
    follower->targetToFollow = RectOf(title);
    // The x offset of 99 is there to be ignored: on this page the follower takes the target's x,
    // 30, and just the y offset of -24 applies.
    follower->staticOffset = { 99, -24 };
    // One frame first lets the title's text be rendered, because the placement reads its rendered
    // size.
    scene.driver.Step();
    follower->UpdatePosition();

    auto* text = title->GetComponent<TextElement>();
    ASSERT_GT(text->GetRenderedValues().y, 20);
    // Read back after the update, since the title carries a follower of its own that may change
    // its y.
    const Vector2 at = RectOf(title)->anchoredPosition();
    EXPECT_FLOAT_EQ(at.x, 30);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(30, at.y - text->GetRenderedValues().y - 24));
    EXPECT_TRUE(UIAttachToRect::SearchInParent(rect->gameObject(), "Screen_Terms_Of_Use"));
    EXPECT_FALSE(UIAttachToRect::SearchInParent(rect->gameObject(), "Canvas"));
}

TEST_F(ResponsiveLayoutTest, ChildHeightCountsTextChildrenAndOffsets)
{
    auto* block = Block("Block", content);
    // An offset of -20 downwards counts as 20 of added height.
    block->gameObject()->AddComponent<UIAttachToRect>()->staticOffset = { 0, -20 };
    auto* inner = TextBlock("Inner", kShort);
    RectOf(inner)->gameObject()->SetParent(block->gameObject());
    auto* hidden = Block("Hidden", block);
    hidden->gameObject()->SetActive(false);
    hidden->gameObject()->AddComponent<UIAttachToRect>()->onlyHeightOffset = 7;

    const float line = TextHeight(inner);
    // Block: 20 of its own offset; Inner: its text; an inactive child is not visited, and alone counts its offsets.
    EXPECT_FLOAT_EQ(RectTransfromUtility::CalculateChildHeight(*block), 20 + line);
    // Inner's rectangle has its text's height by now, although this test has stepped no frame.
    EXPECT_FLOAT_EQ(RectOf(inner)->sizeDelta().y, line);
    // Asked about directly, the inactive block yields its height offset of 7 and not its own
    // height of 10.
    EXPECT_FLOAT_EQ(RectTransfromUtility::CalculateChildHeight(*hidden), 7);

    // A position-only block counts its own height less its offset, whatever it holds.
    block->GetComponent<UIAttachToRect>()->onlyPosition = true;
    // 90 of its own height plus 20 for the downward offset makes 110; Inner's text no longer
    // counts.
    block->SetSizeDelta({ 800, 90 });
    EXPECT_FLOAT_EQ(RectTransfromUtility::CalculateChildHeight(*block), 110);

    // Blocks anchored middle-right sit beside the others and add no height.
    auto* side = Block("Side", content);
    side->SetAnchors({ 1, 0.5f }, { 1, 0.5f });
    // Far taller than the other block, so the column's height would show at once if this one were
    // counted.
    side->SetSizeDelta({ 100, 500 });
    EXPECT_TRUE(UIAttachToRect::IsMiddleRightAligned(*side));
    column->UpdateHeightFromChildren();
    EXPECT_FLOAT_EQ(content->rect().height, 110);
}

TEST_F(ResponsiveLayoutTest, AGridGetsTheHeightOfItsRowsAndOneColumnWhenNarrowerThanACell)
{
    auto* grid = Block("Grid", content);
    grid->SetSizeDelta({ 1000, 10 });
    auto* layout = grid->gameObject()->AddComponent<GridLayoutGroup>();
    layout->SetCellSize({ 300, 200 });
    layout->SetSpacing({ 20, 10 });
    for (int i = 0; i < 5; ++i)
        Block("Cell", grid);
    grid->gameObject()->GetChild(4)->SetActive(false);
    auto* follower = grid->gameObject()->AddComponent<UIAttachToRect>();
    follower->onlyPosition = true;
    // Columns: 1000 / (300 + 20) gives 3 whole ones, so five cells fill two rows. Height: 2 * (200
    // + 10) = 420, which includes the spacing after the last row.
    scene.driver.Step(2);
    // Three columns of 320: two rows of 210, the hidden cell counted.
    EXPECT_FLOAT_EQ(grid->rect().height, 420);

    grid->SetSizeDelta({ 100, grid->sizeDelta().y });
    // The width was changed by hand, so the flag asks the follower to work out the grid's height
    // again.
    follower->needsUpdate = true;
    scene.driver.Step(2);
    // A width of 100 has no room for one cell of 300, yet one column is kept, which puts the five
    // cells in five rows: 1050.
    EXPECT_FLOAT_EQ(grid->rect().height, 5 * 210);


    EXPECT_EQ(UIAttachToRect::GridColumns(1000, 300, 20), 3);
    EXPECT_EQ(UIAttachToRect::GridColumns(320, 300, 20), 1);
    EXPECT_EQ(UIAttachToRect::GridColumns(100, 300, 20), 1);
    // Zero sizes must still give one column, with no division by the zero cell and spacing.
    EXPECT_EQ(UIAttachToRect::GridColumns(0, 0, 0), 1);
}

TEST_F(ResponsiveLayoutTest, TheCacheKeepsEnabledFollowersOfEachTarget)
{
    auto* target = Block("Target", content);
    auto* first = Block("First", content)->gameObject()->AddComponent<UIAttachToRect>();
    EXPECT_TRUE(UIAttachToRectCache::GetFollowers(target).empty());
    // A null target is a valid question and gives an empty list.
    EXPECT_TRUE(UIAttachToRectCache::GetFollowers(nullptr).empty());

    // The target is assigned while the object is off, so that enabling it registers the follower
    // under that target.
    first->gameObject()->SetActive(false);
    first->targetToFollow = target;
    first->gameObject()->SetActive(true);
    auto* second = Block("Second", content);
    second->gameObject()->SetActive(false);
    second->gameObject()->AddComponent<UIAttachToRect>()->targetToFollow = target;
    second->gameObject()->SetActive(true);
    EXPECT_EQ(UIAttachToRectCache::GetFollowers(target).size(), 2u);

    // A change of the target reaches its followers; a disabled follower has left the list.
    second->gameObject()->SetActive(false);
    // Stops the test if the list is not of size one, since the next line reads its first element.
    ASSERT_EQ(UIAttachToRectCache::GetFollowers(target).size(), 1u);
    EXPECT_EQ(UIAttachToRectCache::GetFollowers(target)[0], first);
    first->gameObject()->SetActive(false);
    EXPECT_TRUE(UIAttachToRectCache::GetFollowers(target).empty());

    // Destroyed while registered under a target that went first: nothing is left behind.
    first->gameObject()->SetActive(true);
    GameObject::Destroy(target->gameObject());
    scene.driver.Step();
    GameObject::Destroy(first->gameObject());
    // The frame lets the destruction take place. There is no value to compare: the test passes if
    // the follower can leave the list of a target that no longer exists.
    scene.driver.Step();
}

TEST_F(ResponsiveLayoutTest, ASpriteFollowsTheObjectsHeightWithoutDrifting)
{
    auto* object = Block("Bubble", content);
    // Kept off until the fields and the child are in place, so the component first runs fully set
    // up.
    object->gameObject()->SetActive(false);
    auto* sprite = Block("Sprite", content);
    sprite->SetPosition({ 200, 300, 0 });
    auto* linking = Block("Link", content);
    linking->SetSizeDelta({ 40, 40 });

    auto* attach = object->gameObject()->AddComponent<UIAttachToSprite>();
    attach->targetSpriteGo = sprite;
    attach->offset = { 10, -5, 0 };
    attach->targetLinkingSpriteToRotate = linking;
    attach->adaptSizeFromChildren = true;
    auto* child = Block("Child", object);
    child->SetSizeDelta({ 800, 70 });
    child->gameObject()->AddComponent<UIAttachToRect>()->onlyPosition = true;
    object->gameObject()->SetActive(true);
    // Ten frames, so that an offset added again on each frame would show as drift.
    scene.driver.Step(10);

    // The x offset is applied once, 200 + 10 = 210, and not ten times, which would give 300.
    EXPECT_FLOAT_EQ(sprite->position().x, 210);
    // The sprite's y comes from the object, less 5; its starting y of 300 is dropped.
    EXPECT_FLOAT_EQ(sprite->position().y, object->position().y - 5);
    // adaptSizeFromChildren gives the object the height of its one child, 70.
    EXPECT_FLOAT_EQ(object->sizeDelta().y, 70);

    // Mirrored while the object stands right of the linking sprite's middle.
    linking->SetPosition({ object->position().x - 100, 0, 0 });
    scene.driver.Step();
    // A half turn about the y axis shows the flat sprite mirrored left to right.
    EXPECT_EQ(linking->localEulerAngles(), Vector3(0, 180, 0));
    // With the object now to its left, the rotation must return to zero and not keep the earlier
    // half turn.
    linking->SetPosition({ object->position().x + 100, 0, 0 });
    scene.driver.Step();
    EXPECT_EQ(linking->localEulerAngles(), Vector3(0, 0, 0));
}
