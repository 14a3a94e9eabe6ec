/*
 * Tests the groups that lines are gathered into: how a box grows and snaps to a grid of tenths,
 * how line spacing is averaged, and how groups are ordered. The layers build on each other: the
 * setters store each exact edge together with its grid value, CompareTo ranks two groups by those
 * bands first, and SortGroups starts from that ranking and then pulls a group up behind the one it
 * hangs under. Groups made by the Group helper hold no lines, since ordering needs only the box.
 */
#include "BlockFixtures.h"

#include "Scripts/Tools/BlockSort/GroupLineData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace Tests::BlockSort {
namespace {

using Corvane::Scripts::Tools::BlockSort::GroupLineData;
using Corvane::Scripts::Tools::BlockSort::LineData;

// A group with the given box, in 64ths unless told otherwise.
GroupLineData Group(int id, double left, double top, double right, double bottom, double unit = 64.0)
{
    // The edges go through the setters because these also fill the grid values; assigning the
    // fields directly would leave the bands that the ordering compares unset. The unit of 4096 is
    // for cases that need edges closer together than 1/64.
    GroupLineData group;
    group.id = id;
    group.SetLeftAndLowerLeft(left / unit);
    group.SetTopAndLowerTop(top / unit);
    group.SetRightAndLowerRight(right / unit);
    group.SetBottomAndLowerBottom(bottom / unit);
    return group;
}

std::vector<int> Ids(const std::vector<GroupLineData>& groups)
{
    std::vector<int> ids;
    for (const GroupLineData& group : groups)
        ids.push_back(group.id);
    return ids;
}

LineData Line(double left, double top, double width, double height)
{
    // The LineData constructor takes left, width, top, height, so the middle arguments are swapped
    // here on purpose.
    return LineData("", Sixty4(left), Sixty4(width), Sixty4(top), Sixty4(height), 0);
}

TEST(GroupLineData, SettersSnapTheBoxOutwardsToATenthGrid)
{
    struct Case {
        double value;
        double down; // left and top
        double up;   // right and bottom
    };
    // Left and top round down and right and bottom round up, so the grid box always covers the
    // exact one: 16/64 = 0.25 becomes 0.2 or 0.3. A value already on the grid, such as 0.5, stays
    // put in both directions.
    const Case cases[] = {
        { 0.0, 0.0, 0.0 },
        { 16.0 / 64, 0.2, 0.3 },
        { 32.0 / 64, 0.5, 0.5 },
        { 63.0 / 64, 0.9, 1.0 },
        { 1.0, 1.0, 1.0 },
    };
    for (const Case& c : cases) {
        GroupLineData group;
        group.SetLeftAndLowerLeft(c.value);
        group.SetTopAndLowerTop(c.value);
        group.SetRightAndLowerRight(c.value);
        group.SetBottomAndLowerBottom(c.value);
        EXPECT_EQ(group.left, c.value);
        EXPECT_EQ(group.top, c.value);
        EXPECT_EQ(group.right, c.value);
        EXPECT_EQ(group.bottom, c.value);
        // The comparison is exact, so a grid value must be the same double as the literal; 3 *
        // 0.1, for instance, is not equal to 0.3.
        EXPECT_EQ(group.lowerLeft, c.down) << c.value;
        EXPECT_EQ(group.lowerTop, c.down) << c.value;
        EXPECT_EQ(group.lowerRight, c.up) << c.value;
        EXPECT_EQ(group.lowerBottom, c.up) << c.value;
    }
}

TEST(GroupLineData, OpensFromALineAndWidensWithEachAddedLine)
{
    LineData first = Line(8, 8, 20, 2);
    // The group number has to be set before the group is opened, because the constructor takes its
    // id from the line.
    first.assignedGroup = 4;
    GroupLineData group(first);
    EXPECT_EQ(group.id, 4);
    EXPECT_EQ(group.left, 8.0 / 64);
    EXPECT_EQ(group.top, 9.0 / 64); // the vertical centre of the line
    EXPECT_EQ(group.right, 28.0 / 64);
    EXPECT_EQ(group.bottom, 10.0 / 64);
    EXPECT_EQ(group.lineSpacing, 0.0);
    ASSERT_EQ(group.linesData.size(), 1u);

    // This line spans 4 to 44 and ends at 14, so it moves the left, right and bottom edges. Its
    // centre, 13, lies below the present top of 9, which therefore stays. On the grid 44/64 =
    // 0.6875 becomes 0.7 and 14/64 = 0.21875 becomes 0.3.
    group.AddlineData(Line(4, 12, 40, 2));
    EXPECT_EQ(group.left, 4.0 / 64);
    EXPECT_EQ(group.top, 9.0 / 64);
    EXPECT_EQ(group.right, 44.0 / 64);
    EXPECT_EQ(group.bottom, 14.0 / 64);
    EXPECT_EQ(group.lowerLeft, 0.0);
    EXPECT_EQ(group.lowerRight, 0.7);
    EXPECT_EQ(group.lowerBottom, 0.3);

    // A line above and inside the box moves only the top.
    group.AddlineData(Line(10, 2, 4, 2));
    EXPECT_EQ(group.top, 3.0 / 64);
    EXPECT_EQ(group.lowerTop, 0.0);
    EXPECT_EQ(group.left, 4.0 / 64);
    EXPECT_EQ(group.bottom, 14.0 / 64);
    EXPECT_EQ(group.linesData.size(), 3u);
}

TEST(GroupLineData, SpacingIsHalfAsMuchAgainAsTheMeanPositiveGap)
{
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> lines; // top and height in 64ths, in joining order
        double spacing;
    };
    // A gap runs from the bottom of one line to the top of the next in joining order. With an
    // overlap the gaps are 2 and -1: only the 2 is summed, but both are counted, so the spacing is
    // 1.5 * 2 / 2 = 1.5 64ths. Gaps of 2 and 6 give 1.5 * 8 / 2 = 6 64ths. A single line has no
    // gap and must give 0, not a division by zero.
    const Case cases[] = {
        { "one line", { { 8, 2 } }, 0.0 },
        { "two lines with a gap of 2", { { 8, 2 }, { 12, 2 } }, 1.5 * 2 / 64 },
        { "touching lines", { { 8, 2 }, { 10, 2 } }, 0.0 },
        { "an overlap counts in the divisor only", { { 8, 2 }, { 12, 2 }, { 13, 2 } }, 1.5 * 2 / 64 / 2 },
        { "gaps of 2 and 6", { { 8, 2 }, { 12, 2 }, { 20, 2 } }, 1.5 * 8 / 64 / 2 },
    };
    for (const Case& c : cases) {
        // The first line opens the group, so the loop that adds the others starts at 1.
        GroupLineData group(Line(4, c.lines[0].first, 40, c.lines[0].second));
        for (std::size_t k = 1; k < c.lines.size(); ++k)
            group.AddlineData(Line(4, c.lines[k].first, 40, c.lines[k].second));
        EXPECT_EQ(group.lineSpacing, c.spacing) << c.name;
    }
}

TEST(GroupLineData, CompareToFollowsBandsThenColumnsThenLefts)
{
    struct Case {
        const char* name;
        GroupLineData a;
        GroupLineData b;
        int expected;
    };
    // Bands are the tenths of the snapped top and left. Tops 8/64 and 10/64 both fall in band 0.1,
    // so the column decides, while 4/64 falls in band 0.0 and comes first. Inside one cell the
    // larger left wins, and the top counts only when the lefts agree. At the band edge 409/4096
    // and 410/4096 both round to 0.100 but lie in bands 0.0 and 0.1, so the column must be
    // compared before the rounded lefts.
    const Case cases[] = {
        { "higher row band first, whatever the column", Group(1, 40, 4, 60, 8), Group(2, 0, 8, 20, 12), -1 },
        { "one row band: left column band first", Group(1, 4, 8, 20, 12), Group(2, 40, 10, 60, 14), -1 },
        { "one row band: right column band last", Group(1, 40, 10, 60, 14), Group(2, 4, 8, 20, 12), 1 },
        { "one cell: the group further right first", Group(1, 2, 8, 20, 12), Group(2, 4, 12, 20, 16), 1 },
        { "one cell, same left: higher top first", Group(1, 4, 7, 20, 9), Group(2, 4, 12, 20, 14), -1 },
        { "same box", Group(1, 4, 8, 20, 12), Group(2, 4, 8, 20, 12), 0 },
        // Lefts equal at 3 decimals across a column-band edge: the left band first, whichever top is higher.
        { "band edge, left band higher", Group(1, 409, 500, 800, 600, 4096), Group(2, 410, 520, 800, 600, 4096), -1 },
        { "band edge, left band lower", Group(1, 409, 520, 800, 600, 4096), Group(2, 410, 500, 800, 600, 4096), -1 },
        { "band edge, right band asked first", Group(1, 410, 500, 800, 600, 4096), Group(2, 409, 520, 800, 600, 4096), 1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.a.CompareTo(c.b), c.expected) << c.name;
}

TEST(GroupLineData, SortGroupsGivesOneOrderWhateverTheInputOrder)
{
    // In one row band: 1 at the edge of the left column band, 2 at the same left (3 decimals) in the next band, 3
    // further right in that band. A tie broken by top alone would order 2, 1, 3, 2 round in a circle.
    std::vector<GroupLineData> groups = {
        Group(1, 409, 614, 1200, 700, 4096),
        Group(2, 410, 492, 1200, 700, 4096),
        Group(3, 512, 737, 1200, 800, 4096),
    };
    // The permutations must start from ascending ids, because next_permutation stops once it wraps
    // round to that order; only then are all six input orders tried.
    std::sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    do {
        EXPECT_EQ(Ids(GroupLineData::SortGroups(groups)), (std::vector<int> { 1, 3, 2 }));
    } while (std::next_permutation(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.id < b.id; }));
}

TEST(GroupLineData, SortGroupsPlacesAGroupRightAfterTheGroupItHangsUnder)
{
    struct Case {
        const char* name;
        std::vector<GroupLineData> groups;
        std::vector<int> order;
    };
    // The distance is measured from the bottom of the upper group: 24 - 16 = 8 is 0.125 and close
    // enough, 32 - 16 = 16 is 0.25 and too far. In the third case the right edges 30 and 40 snap
    // to 0.5 and 0.7, so the lower group sticks out. In the last one, bands alone would give 1, 2,
    // 3, 4, 5; following each group downwards takes 3 and 5 right after 1, and only then the
    // second column.
    const Case cases[] = {
        { "within the span, starting 0.125 under: pulled before the other column",
            { Group(1, 4, 8, 30, 16), Group(2, 36, 7, 60, 40), Group(3, 4, 24, 30, 36) }, { 1, 3, 2 } },
        { "starting 0.25 under: left in band order",
            { Group(1, 4, 8, 30, 16), Group(2, 36, 7, 60, 40), Group(3, 4, 32, 30, 44) }, { 1, 2, 3 } },
        { "wider than the upper group on the grid: left in band order",
            { Group(1, 4, 8, 30, 16), Group(2, 36, 7, 60, 40), Group(3, 4, 24, 40, 36) }, { 1, 2, 3 } },
        // Two columns of two paragraphs: a paragraph beside the one just placed sends the walk down that column.
        { "two columns of paragraphs",
            { Group(1, 4, 8, 30, 16), Group(2, 36, 7, 60, 19), Group(3, 4, 24, 30, 32), Group(4, 36, 26, 60, 35),
                Group(5, 4, 36, 30, 50) },
            { 1, 3, 5, 2, 4 } },
    };
    for (const Case& c : cases) {
        std::vector<GroupLineData> shuffled = c.groups;
        // The input is reversed so that a sort that merely kept the order it was given would fail.
        std::reverse(shuffled.begin(), shuffled.end());
        EXPECT_EQ(Ids(GroupLineData::SortGroups(shuffled)), c.order) << c.name;
    }
}

TEST(GroupLineData, SortGroupsPlacesEveryGroupOnce)
{
    // The fixed seed makes a failing round repeatable.
    std::mt19937 random(7);
    for (int round = 0; round < 50; ++round) {
        std::vector<GroupLineData> groups;
        for (int id = 0; id < 12; ++id) {
            int left = static_cast<int>(random() % 48);
            int top = static_cast<int>(random() % 56);
            // The largest right edge is 47 + 4 + 11 = 62 and the largest bottom 55 + 2 + 7 = 64,
            // so the boxes stay on the page, and none has zero width or height. They may overlap
            // freely.
            groups.push_back(Group(id, left, top, left + 4 + random() % 12, top + 2 + random() % 8));
        }
        std::vector<int> ids = Ids(GroupLineData::SortGroups(groups));
        // Only completeness is checked here, not the order. The groups were created with ascending
        // ids, so after sorting, a lost or repeated group shows up as a difference.
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, Ids(groups)) << round;
    }
}

}
}
