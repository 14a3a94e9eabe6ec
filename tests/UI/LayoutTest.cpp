/*
 * Builds small rectangle trees under a test canvas, lets the layout run, and compares where the
 * children end up with sums worked out by hand. AddChild gives a child its preferred sizes,
 * TopLeftRect turns the result into y-down coordinates, and ExpectRect compares it within a small
 * tolerance. A layout setting shows its effect once a rebuild runs, so a frame step, a canvas
 * update or an immediate rebuild comes before the rectangles are read.
 */
#include "UI/UIInputScene.h"

#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::UI;

namespace {

// The rectangle of `rect` in its parent's space, with the parent's top-left corner at (0, 0) and y down.
Rect TopLeftRect(RectTransform* rect)
{
    // localPosition() runs from the parent's pivot to this pivot and rect() is measured from the
    // own pivot, so their sum is an edge in the parent's space. In a centred 600 x 1000 parent, a
    // left edge at -290 gives -290 + 300 = 10 and a top edge at 470 gives 500 - 470 = 30. The
    // rectangle must have a parent; rotation and scale are not taken into account.
    const Rect parent = rect->parentRect()->rect();
    const Vector3 p = rect->localPosition();
    const Rect own = rect->rect();
    const float left = p.x + own.xMin() - parent.xMin();
    const float top = parent.yMax() - (p.y + own.yMax());
    return Rect(left, top, own.width, own.height);
}

// The default flexibleWidth of -1 leaves the child without a claim on spare width; a positive
// value gives it one.
RectTransform* AddChild(RectTransform* parent, const char* name, float preferredWidth, float preferredHeight, float flexibleWidth = -1)
{
    auto* rect = RectTransform::Create(name, parent);
    auto* element = rect->gameObject()->AddComponent<LayoutElement>();
    element->SetPreferredWidth(preferredWidth);
    element->SetPreferredHeight(preferredHeight);
    element->SetFlexibleWidth(flexibleWidth);
    return rect;
}

void ExpectRect(const Rect& actual, const Rect& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

}

TEST(LayoutTest, AVerticalGroupStacksItsChildrenWithPaddingAndSpacing)
{
    Tests::UIInputScene scene;
    auto* column = scene.Add("Column", { 0, 0 }, { 600, 1000 });
    auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: the inner width is 600 - 10 - 20 = 570 and the first
    // child starts at (10, 30).
    group->SetPadding({ 10, 20, 30, 40 });
    group->SetSpacing(5);
    group->SetChildForceExpandHeight(false);
    auto* a = AddChild(column, "A", 100, 100);
    auto* b = AddChild(column, "B", 300, 200);
    auto* hidden = AddChild(column, "Hidden", 100, 100);
    // Neither an inactive child nor one that ignores layout takes up height or a spacing, so the
    // preferred height stays at 375.
    hidden->gameObject()->SetActive(false);
    auto* ignored = AddChild(column, "Ignored", 100, 100);
    ignored->gameObject()->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    scene.driver.Step();
    ExpectRect(TopLeftRect(a), Rect(10, 30, 570, 100)); // widths fill the inner width
    ExpectRect(TopLeftRect(b), Rect(10, 135, 570, 200));
    EXPECT_FLOAT_EQ(group->preferredHeight(), 30 + 100 + 5 + 200 + 40);

    group->SetChildAlignment(TextAnchor::LowerCenter);
    // Once the group stops controlling widths it uses the rectangle's own, so A gets 100 here; its
    // height is passed back unchanged because the group still sets it.
    group->SetChildControlWidth(false);
    a->SetSizeDelta({ 100, a->sizeDelta().y });
    scene.driver.Step();
    ExpectRect(TopLeftRect(a), Rect(10 + (570 - 100) / 2.0f, 1000 - 40 - 305, 100, 100));
}

TEST(LayoutTest, AHorizontalGroupGivesTheSpareRoomToFlexibleChildren)
{
    Tests::UIInputScene scene;
    auto* row = scene.Add("Row", { 0, 0 }, { 1000, 200 });
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // The spare width is 1000 - 400 for the preferred widths - 40 for two spacings = 560. B alone
    // is flexible and takes it all, which puts C at 120 + 760 + 20 = 900. Heights still fill the
    // row's 200 despite the preferred 50.
    group->SetChildForceExpandWidth(false);
    group->SetSpacing(20);
    auto* a = AddChild(row, "A", 100, 50);
    auto* b = AddChild(row, "B", 200, 50, 1);
    auto* c = AddChild(row, "C", 100, 50);
    scene.driver.Step();
    ExpectRect(TopLeftRect(a), Rect(0, 0, 100, 200));
    ExpectRect(TopLeftRect(b), Rect(120, 0, 200 + 560, 200));
    ExpectRect(TopLeftRect(c), Rect(900, 0, 100, 200));
}

TEST(LayoutTest, AGridFillsRowsOfCellsAndNeverHasZeroColumns)
{
    Tests::UIInputScene scene;
    auto* area = scene.Add("Grid", { 0, 0 }, { 340, 600 });
    auto* grid = area->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetSpacing({ 10, 10 });
    std::vector<RectTransform*> cells;
    // The cells carry no LayoutElement; the grid sets their size. Three 100-unit cells and two
    // gaps need 320 of the 340 units and a fourth would need 430, so cells[3] starts the second
    // row.
    for (int i = 0; i < 5; ++i)
        cells.push_back(RectTransform::Create("Cell", area));
    scene.driver.Step();
    ExpectRect(TopLeftRect(cells[0]), Rect(0, 0, 100, 100));
    ExpectRect(TopLeftRect(cells[2]), Rect(220, 0, 100, 100));
    ExpectRect(TopLeftRect(cells[3]), Rect(0, 110, 100, 100));
    EXPECT_FLOAT_EQ(grid->preferredHeight(), 210);

    area->SetSizeDelta({ 50, 600 }); // narrower than one cell: one column
    scene.driver.Step();
    ExpectRect(TopLeftRect(cells[4]), Rect(0, 440, 100, 100));
    EXPECT_FLOAT_EQ(grid->preferredHeight(), 5 * 110 - 10);

    // A fixed count holds even where it does not fit: two columns need 210 units and the area is
    // 50 wide.
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(2);
    grid->SetStartCorner(GridLayoutGroup::Corner::UpperRight);
    scene.driver.Step();
    ExpectRect(TopLeftRect(cells[0]), Rect(110, 0, 100, 100)); // the first cell at the right
    ExpectRect(TopLeftRect(cells[1]), Rect(0, 0, 100, 100));
}

TEST(LayoutTest, AContentSizeFitterTakesThePreferredSizeOfItsChildren)
{
    Tests::UIInputScene scene;
    auto* column = scene.Add("Column", { 0, 0 }, { 600, 100 });
    column->gameObject()->AddComponent<VerticalLayoutGroup>()->SetSpacing(10);
    auto* fitter = column->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    AddChild(column, "A", 100, 150);
    auto* b = AddChild(column, "B", 100, 250);
    scene.driver.Step();
    EXPECT_FLOAT_EQ(column->rect().height, 410);
    EXPECT_FLOAT_EQ(column->rect().width, 600); // the other axis is left alone

    b->gameObject()->SetActive(false); // a child turned off marks the layout
    scene.driver.Step();
    EXPECT_FLOAT_EQ(column->rect().height, 150);

    b->gameObject()->SetActive(true);
    b->gameObject()->GetComponent<LayoutElement>()->SetPreferredHeight(50);
    LayoutRebuilder::ForceRebuildLayoutImmediate(column); // at once, not at the next frame
    EXPECT_FLOAT_EQ(column->rect().height, 210);
}

TEST(LayoutTest, AMarkRebuildsTheOutermostGroupAtTheNextCanvasUpdate)
{
    Tests::UIInputScene scene;
    auto* outer = scene.Add("Outer", { 0, 0 }, { 600, 1000 });
    auto* outerGroup = outer->gameObject()->AddComponent<VerticalLayoutGroup>();
    outerGroup->SetChildForceExpandHeight(false);
    outer->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    // Inner has neither a fitter nor a LayoutElement: its preferred height comes from its own
    // group and its size from the outer one. The leaf's change has to travel up to Outer before
    // Inner can grow.
    auto* inner = RectTransform::Create("Inner", outer);
    inner->gameObject()->AddComponent<VerticalLayoutGroup>();
    auto* leaf = AddChild(inner, "Leaf", 100, 100);
    scene.driver.Step();
    EXPECT_FLOAT_EQ(outer->rect().height, 100);
    auto* element = leaf->gameObject()->GetComponent<LayoutElement>();
    element->SetPreferredHeight(300);
    EXPECT_FLOAT_EQ(outer->rect().height, 100); // marked only
    EXPECT_TRUE(LayoutRebuilder::HasMarked());
    // Runs the pending rebuild without a frame step and clears the mark.
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(outer->rect().height, 300);
    EXPECT_FLOAT_EQ(inner->rect().height, 300);
    EXPECT_FALSE(LayoutRebuilder::HasMarked());
}
