/*
 * Grows a text group's box and spacing one line at a time and puts a page's groups in reading
 * order. Each edge is kept twice, exact and snapped, and the setters write both together so that
 * they agree. The snapped edges make nearly aligned groups compare as equal, while the exact ones
 * settle finer order and gaps. Sorting gives a starting order, and a walk over it then pulls
 * groups forward to follow the one above them, with isAssigned keeping each from being listed
 * twice.
 */
#include "Scripts/Tools/BlockSort/GroupLineData.h"

#include "Scripts/Tools/BlockSort/RoundHalfToEven.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>

namespace Corvane::Scripts::Tools::BlockSort {

GroupLineData::GroupLineData(const LineData& line)
    : id(line.assignedGroup)
{
    SetLeftAndLowerLeft(line.leftPoint.x);
    SetTopAndLowerTop(line.leftPoint.y);
    SetRightAndLowerRight(line.exactRightPoint);
    SetBottomAndLowerBottom(line.exactBottomPoint);
    linesData.push_back(line);
}

void GroupLineData::SetLeftAndLowerLeft(double value)
{
    left = value;
    lowerLeft = std::floor(value * 10.0) / 10.0;
}

void GroupLineData::SetTopAndLowerTop(double value)
{
    top = value;
    lowerTop = std::floor(value * 10.0) / 10.0;
}

void GroupLineData::SetRightAndLowerRight(double value)
{
    right = value;
    lowerRight = std::ceil(value * 10.0) / 10.0;
}

void GroupLineData::SetBottomAndLowerBottom(double value)
{
    bottom = value;
    lowerBottom = std::ceil(value * 10.0) / 10.0;
}

void GroupLineData::AddlineData(const LineData& line)
{
    linesData.push_back(line);
    // Must follow the push, since the spacing is recomputed from the stored lines, the new one
    // included.
    UpdateLineSpacing();
    if (line.leftPoint.x < left)
        SetLeftAndLowerLeft(line.leftPoint.x);
    if (line.leftPoint.y < top)
        SetTopAndLowerTop(line.leftPoint.y);
    if (line.exactRightPoint > right)
        SetRightAndLowerRight(line.exactRightPoint);
    if (line.exactBottomPoint > bottom)
        SetBottomAndLowerBottom(line.exactBottomPoint);
}

void GroupLineData::UpdateLineSpacing()
{
    if (linesData.size() < 2)
        return;
    double sum = 0.0;
    for (std::size_t k = 0; k + 1 < linesData.size(); ++k) {
        double gap = static_cast<double>(linesData[k + 1].blockTop) - linesData[k].exactBottomPoint;
        if (gap > 0.0)
            sum += gap;
    }
    // Overlapping neighbours add nothing to the sum but still count in the divisor: gaps of 0.02
    // and -0.01 give 1.5 * 0.02 / 2 = 0.015.
    lineSpacing = LINE_SPACING_FACTOR * sum / static_cast<double>(linesData.size() - 1);
}

int GroupLineData::CompareTo(const GroupLineData& other) const
{
    if (lowerTop != other.lowerTop)
        return lowerTop < other.lowerTop ? -1 : 1;
    if (lowerLeft != other.lowerLeft)
        return lowerLeft < other.lowerLeft ? -1 : 1;
    double l = RoundHalfToEven(left, 3);
    double otherL = RoundHalfToEven(other.left, 3);
    // Reached only inside one grid cell, where the larger left goes first: 0.38 precedes 0.32.
    if (l != otherL)
        return l > otherL ? -1 : 1;
    double t = RoundHalfToEven(top, 3);
    double otherT = RoundHalfToEven(other.top, 3);
    if (t != otherT)
        return t < otherT ? -1 : 1;
    return 0;
}

bool GroupLineData::IsGroupAOnTopOfGroupB(const GroupLineData& a, const GroupLineData& b)
{
    // The columns are compared on the grid but the gap exactly: with A ending at 0.41, B may start
    // at 0.55 but not at 0.65. A negative gap, where the boxes overlap, passes too.
    return b.lowerBottom >= a.lowerBottom && b.lowerLeft <= a.lowerRight && b.lowerLeft >= a.lowerLeft
        && b.lowerRight <= a.lowerRight && b.lowerRight >= a.lowerLeft && b.top - a.bottom <= MAX_GAP_BELOW;
}

bool GroupLineData::IsGroupAleftToGroupB(const GroupLineData& a, const GroupLineData& b)
{
    // Looks at vertical position alone; neither group's left or right edge plays a part.
    return b.lowerTop >= a.lowerTop && b.top < a.bottom;
}

std::vector<GroupLineData> GroupLineData::SortGroups(const std::vector<GroupLineData>& groups)
{
    std::vector<GroupLineData> sorted = groups;
    std::stable_sort(sorted.begin(), sorted.end(),
        [](const GroupLineData& a, const GroupLineData& b) { return a.CompareTo(b) < 0; });

    std::vector<GroupLineData> result;
    result.reserve(sorted.size());
    auto place = [&](std::size_t k) {
        // Set before the copy, so the returned groups carry the flag as well.
        sorted[k].isAssigned = true;
        result.push_back(sorted[k]);
    };

    // Each group placed here is followed by the groups under it; a group beside one just placed sends the walk down
    // from that one again.
    std::function<void(std::size_t)> placeGroupsUnder = [&](std::size_t upper) {
        for (std::size_t below = 0; below < sorted.size(); ++below) {
            if (below == upper || !sorted[upper].isAssigned || sorted[below].isAssigned
                || !IsGroupAOnTopOfGroupB(sorted[upper], sorted[below]))
                continue;
            // Placing comes before the recursion, so each deeper call has one group fewer to place
            // and the walk ends.
            place(below);
            for (std::size_t beside = 0; beside < sorted.size(); ++beside) {
                if (beside != below && !sorted[beside].isAssigned
                    && IsGroupAleftToGroupB(sorted[below], sorted[beside]))
                    placeGroupsUnder(below);
            }
        }
    };

    for (std::size_t k = 0; k < sorted.size(); ++k) {
        if (!sorted[k].isAssigned)
            place(k);
        // Runs for groups placed earlier too, because the walk went below those only when an
        // unplaced group stood beside them.
        placeGroupsUnder(k);
    }
    return result;
}

}
