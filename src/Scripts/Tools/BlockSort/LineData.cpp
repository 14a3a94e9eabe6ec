/*
 * Turns a text line's box into the centre and edge values used for sorting, and orders such lines.
 * The group number decides first and position only breaks ties, so a sort keeps the lines of one
 * group together.
 */
#include "Scripts/Tools/BlockSort/LineData.h"

#include <utility>

namespace Corvane::Scripts::Tools::BlockSort {

LineData::LineData(std::string text, float left, float width, float top, float height, int index)
    : lineText(std::move(text))
    , assignedGroup(index)
    , blockTop(top)
    , blockLeft(left)
    , blockWidth(width)
    , blockHeight(height)
{
    double horizontalCentre = BoxCentre(left, width);
    double verticalCentre = BoxCentre(top, height);
    midPoint = { horizontalCentre, verticalCentre };
    leftPoint = { static_cast<double>(left), verticalCentre };
    // The edges are summed in float and only then widened to double, as BoxCentre does for
    // centres, so equal boxes give equal edges.
    float bottom = top + height;
    float right = left + width;
    exactBottomPoint = bottom;
    exactRightPoint = right;
}

double LineData::BoxCentre(float origin, float size)
{
    float centre = size * 0.5f + origin;
    return centre;
}

int LineData::CompareTo(const LineData& other) const
{
    if (assignedGroup != other.assignedGroup)
        return assignedGroup < other.assignedGroup ? -1 : 1;
    if (centralPoint.y < other.centralPoint.y)
        return -1;
    if (centralPoint.y > other.centralPoint.y)
        return 1;
    if (centralPoint.x < other.centralPoint.x)
        return -1;
    if (centralPoint.x > other.centralPoint.x)
        return 1;
    return 0;
}

}
