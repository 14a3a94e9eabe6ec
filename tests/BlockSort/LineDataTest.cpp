/*
 * Checks how a LineData turns its box into centre and edge points, and how CompareTo orders two
 * lines. The constructor takes left, width, top and height as floats, computes in single precision
 * and stores the points as doubles, so the tests compare exact values. CompareTo looks at the
 * group first, then at y and x of the central point.
 */
#include "BlockFixtures.h"

#include "Scripts/Tools/BlockSort/LineData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Tests::BlockSort {
namespace {

using Corvane::Scripts::Tools::BlockSort::LineData;
using Corvane::Scripts::Tools::BlockSort::Point2D;

TEST(LineData, BuildsItsPointsFromTheBox)
{
    // Left 8, width 32, top 4, height 2: the centre is 8 + 16 = 24 across and 4 + 1 = 5 down, the
    // right edge 40 and the bottom edge 6.
    LineData line("text", Sixty4(8), Sixty4(32), Sixty4(4), Sixty4(2), 3);

    EXPECT_EQ(line.lineText, "text");
    EXPECT_EQ(line.midPoint, (Point2D { 24.0 / 64, 5.0 / 64 }));
    EXPECT_EQ(line.leftPoint, (Point2D { 8.0 / 64, 5.0 / 64 }));
    EXPECT_EQ(line.exactBottomPoint, 6.0 / 64);
    EXPECT_EQ(line.exactRightPoint, 40.0 / 64);
    EXPECT_EQ(line.assignedGroup, 3);
    EXPECT_FALSE(line.isAssignedToGroup);
    EXPECT_EQ(line.blockLeft, Sixty4(8));
    EXPECT_EQ(line.blockTop, Sixty4(4));
    EXPECT_EQ(line.blockWidth, Sixty4(32));
    EXPECT_EQ(line.blockHeight, Sixty4(2));
}

TEST(LineData, CentresAndEdgesAreSinglePrecisionValuesWidened)
{
    // Neither 0.1 nor 0.7 is exact in binary: the float sums differ from the double ones.
    float left = 0.1f;
    float width = 0.7f;
    LineData line("", left, width, left, width, 0);

    // Worked out in float first and widened afterwards. Widening the operands before the sum would
    // give another double.
    float centre = width * 0.5f + left;
    float edge = left + width;
    EXPECT_EQ(line.midPoint.x, static_cast<double>(centre));
    EXPECT_EQ(line.midPoint.y, static_cast<double>(centre));
    EXPECT_EQ(line.exactRightPoint, static_cast<double>(edge));
    EXPECT_EQ(line.exactBottomPoint, static_cast<double>(edge));
    // Proves that the chosen numbers tell the two ways of adding apart. If they agreed, the checks
    // above would pass for either.
    EXPECT_NE(line.exactRightPoint, static_cast<double>(left) + static_cast<double>(width));
    EXPECT_EQ(LineData::BoxCentre(left, width), line.midPoint.x);
}

TEST(LineData, CompareToOrdersByGroupThenYThenX)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        int groupA;
        Point2D a;
        int groupB;
        Point2D b;
        int expected;
    };
    // A NaN is neither smaller nor larger than anything, so a NaN in y counts as a tie and x
    // decides: 0.25 against 0.5 gives -1. A NaN in x leaves nothing more to compare and gives 0.
    const Case cases[] = {
        { "smaller group first, whatever the point", 1, { 0.75, 0.75 }, 2, { 0.0, 0.0 }, -1 },
        { "larger group last", 3, { 0.0, 0.0 }, 2, { 0.75, 0.75 }, 1 },
        { "same group: smaller y first", 1, { 0.75, 0.25 }, 1, { 0.0, 0.5 }, -1 },
        { "same group: larger y last", 1, { 0.0, 0.5 }, 1, { 0.75, 0.25 }, 1 },
        { "same y: smaller x first", 1, { 0.25, 0.5 }, 1, { 0.5, 0.5 }, -1 },
        { "same y: larger x last", 1, { 0.5, 0.5 }, 1, { 0.25, 0.5 }, 1 },
        { "same point", 1, { 0.25, 0.5 }, 1, { 0.25, 0.5 }, 0 },
        { "y not a number, same x", 1, { 0.25, nan }, 1, { 0.25, 0.5 }, 0 },
        { "y not a number: x decides", 1, { 0.25, nan }, 1, { 0.5, 0.5 }, -1 },
        { "x not a number, same y", 1, { nan, 0.5 }, 1, { 0.5, 0.5 }, 0 },
    };
    for (const Case& c : cases) {
        // Only the group and the central point are filled in, as the order depends on nothing
        // else.
        LineData a;
        a.assignedGroup = c.groupA;
        a.centralPoint = c.a;
        LineData b;
        b.assignedGroup = c.groupB;
        b.centralPoint = c.b;
        EXPECT_EQ(a.CompareTo(b), c.expected) << c.name;
    }
}

}
}
