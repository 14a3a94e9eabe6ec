#pragma once
// One text group of a page (a column, a paragraph, a caption): its lines and its box, exact and snapped outwards to a
// 0.1 grid, and the reading order of a page's groups.

#include "Scripts/Tools/BlockSort/LineData.h"

#include <vector>

namespace Corvane::Scripts::Tools::BlockSort {

class GroupLineData {
public:
    // A group below another starts at most this far under its bottom (a single-precision constant, widened).
    static constexpr double MAX_GAP_BELOW = static_cast<double>(0.2f);
    // The spacing of a group is this many times the mean positive gap between its consecutive lines.
    static constexpr double LINE_SPACING_FACTOR = 1.5;

    GroupLineData() = default;
    // Opens a group from its first line.
    explicit GroupLineData(const LineData& line);

    void SetLeftAndLowerLeft(double value);
    void SetTopAndLowerTop(double value);
    void SetRightAndLowerRight(double value);
    void SetBottomAndLowerBottom(double value);

    // Appends a copy of the line, recomputes the spacing and widens the box.
    void AddlineData(const LineData& line);

    // Reading-order comparison: by 0.1 top band; inside a band by 0.1 column band from left to right; inside one
    // column band by left (3 decimals) from right to left; then by top (3 decimals). A total order, so that a stable
    // sort by it is well defined; groups in different column bands whose lefts are equal at 3 decimals put the left
    // band first.
    int CompareTo(const GroupLineData& other) const;

    // The groups in reading order: sorted, then each group followed by the groups hanging under it.
    static std::vector<GroupLineData> SortGroups(const std::vector<GroupLineData>& groups);

    // Whether B lies under A: inside A's column span on the grid, ending no higher, starting at most MAX_GAP_BELOW
    // under A's bottom.
    static bool IsGroupAOnTopOfGroupB(const GroupLineData& a, const GroupLineData& b);
    // Whether B lies beside A: starting in A's top band or lower, and above A's bottom.
    static bool IsGroupAleftToGroupB(const GroupLineData& a, const GroupLineData& b);

    int id = 0;
    bool isAssigned = false;
    double left = 0.0;
    double top = 0.0;
    double bottom = 0.0;
    double right = 0.0;
    double lowerLeft = 0.0;
    double lowerTop = 0.0;
    double lowerBottom = 0.0;
    double lowerRight = 0.0;
    double lineSpacing = 0.0;
    std::vector<LineData> linesData;

private:
    void UpdateLineSpacing();
};

}
