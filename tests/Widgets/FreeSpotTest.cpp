/*
 * Checks a search that places a box of a given size inside an area, as near as possible to a
 * wanted centre and a gap away from boxes already taken. One test compares known layouts with
 * worked answers, including those with no solution. The other scans a grid of centres to show that
 * no free place is nearer than the one returned. Both share Clear, which judges a placement
 * independently of the search.
 */
#include "Scripts/UI/FreeSpot.h"

#include <gtest/gtest.h>

using Corvane::Scripts::UI::FindFreeSpot;
using Engine::Rect;
using Engine::Vector2;

namespace {

const Rect kArea = Rect::MinMax(0, 0, 100, 100);

// Takes the centre of the box, not its corner. A hundredth of a unit is forgiven at the area's
// edge and at the taken boxes, so that a box touching its limit is not refused over float
// rounding.
bool Clear(Vector2 centre, Vector2 size, const std::vector<Rect>& taken, float gap)
{
    const Rect placed = Rect::MinMax(centre.x - size.x / 2, centre.y - size.y / 2, centre.x + size.x / 2, centre.y + size.y / 2);
    if (placed.xMin() < kArea.xMin() - 0.01f || placed.yMin() < kArea.yMin() - 0.01f || placed.xMax() > kArea.xMax() + 0.01f || placed.yMax() > kArea.yMax() + 0.01f)
        return false;
    for (const auto& box : taken) {
        // A box from y 40 to 60 with a gap of 5 is kept as 35.01 to 64.99, so a box starting at 65
        // is clear.
        const Rect kept = Rect::MinMax(box.xMin() - gap + 0.01f, box.yMin() - gap + 0.01f, box.xMax() + gap - 0.01f, box.yMax() + gap - 0.01f);
        if (placed.Overlaps(kept))
            return false;
    }
    return true;
}

}

TEST(FreeSpot, FindsTheNearestFreePlaceOrSaysThereIsNone)
{
    struct Case {
        const char* what;
        Vector2 size, wanted;
        std::vector<Rect> taken;
        float gap;
        std::optional<Vector2> expected;
    };
    // In the row case, a half height of 10 and a gap of 5 allow centres at y 25 or less, or 75 or
    // more. From 55 the upper value is 20 away and the lower 30, so 75 wins.
    const Case cases[] = {
        { "free where wanted", { 20, 20 }, { 50, 50 }, {}, 0, Vector2 { 50, 50 } },
        { "wanted past the edge comes back inside", { 20, 20 }, { 95, -30 }, {}, 0, Vector2 { 90, 10 } },
        { "a row across the middle: the nearer side, a gap off it", { 20, 20 }, { 50, 55 }, { Rect::MinMax(0, 40, 100, 60) }, 5, Vector2 { 50, 75 } },
        { "a column in the middle: beside it", { 20, 80 }, { 45, 50 }, { Rect::MinMax(30, 0, 70, 100) }, 0, Vector2 { 20, 50 } },
        { "only a side strip between two rows is free", { 10, 10 }, { 50, 50 }, { Rect::MinMax(0, 0, 100, 45), Rect::MinMax(0, 55, 100, 100), Rect::MinMax(20, 40, 100, 60) }, 0, Vector2 { 15, 50 } },
        { "taller than any free part", { 20, 60 }, { 50, 50 }, { Rect::MinMax(0, 45, 100, 55) }, 0, std::nullopt },
        { "bigger than the area", { 120, 10 }, { 50, 50 }, {}, 0, std::nullopt },
        { "a gap that closes the only strip", { 10, 10 }, { 50, 50 }, { Rect::MinMax(0, 0, 100, 45), Rect::MinMax(0, 55, 100, 100) }, 1, std::nullopt },
    };
    for (const auto& c : cases) {
        const auto spot = FindFreeSpot(kArea, c.size, c.wanted, c.taken, c.gap);
        // Stops the test on a mismatch, since the lines below read both values.
        ASSERT_EQ(spot.has_value(), c.expected.has_value()) << c.what;
        if (!spot)
            continue;
        EXPECT_NEAR(spot->x, c.expected->x, 0.01f) << c.what;
        EXPECT_NEAR(spot->y, c.expected->y, 0.01f) << c.what;
        EXPECT_TRUE(Clear(*spot, c.size, c.taken, c.gap)) << c.what;
    }
}

// Scattered boxes: whatever is found is free, and no free place on a fine grid is nearer than it.
TEST(FreeSpot, NothingFreeIsNearerThanWhatItFinds)
{
    const std::vector<Rect> taken { Rect::MinMax(10, 10, 40, 30), Rect::MinMax(55, 20, 90, 45), Rect::MinMax(20, 60, 70, 75), Rect::MinMax(80, 60, 95, 95) };
    const Vector2 size { 18, 12 };
    // Four of these points lie inside a taken box. The last, (50, 50), lies between boxes but
    // still has no room for an 18 x 12 box with a gap of 2.
    for (const Vector2 wanted : { Vector2 { 25, 20 }, Vector2 { 70, 30 }, Vector2 { 45, 68 }, Vector2 { 88, 80 }, Vector2 { 50, 50 } }) {
        const auto spot = FindFreeSpot(kArea, size, wanted, taken, 2);
        ASSERT_TRUE(spot) << wanted.x << "," << wanted.y;
        EXPECT_TRUE(Clear(*spot, size, taken, 2));
        const float found = (spot->x - wanted.x) * (spot->x - wanted.x) + (spot->y - wanted.y) * (spot->y - wanted.y);
        // Centres start and end half a box from the area's edges: 9 for the width of 18, 6 for the
        // height of 12.
        for (float x = 9; x <= 91; x += 0.5f) {
            for (float y = 6; y <= 94; y += 0.5f) {
                // The slightly larger gap outweighs Clear's own tolerance, so a grid point that
                // merely grazes the limit is not held against the search.
                if (!Clear({ x, y }, size, taken, 2.02f))
                    continue;
                const float distance = (x - wanted.x) * (x - wanted.x) + (y - wanted.y) * (y - wanted.y);
                // Distances are compared squared, with 0.05 of slack for rounding.
                EXPECT_GE(distance, found - 0.05f) << "free at " << x << "," << y << " for " << wanted.x << "," << wanted.y;
            }
        }
    }
}
