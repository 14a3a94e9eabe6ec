#pragma once
// One recognised text line of a page, with the points by which it is clustered and ordered.

#include "Scripts/Tools/BlockSort/Point2D.h"

#include <string>

namespace Corvane::Scripts::Tools::BlockSort {

class LineData {
public:
    LineData() = default;
    LineData(std::string text, float left, float width, float top, float height, int index);

    // The centre of a box side: size x 0.5 + origin in single precision, widened. Every centre that is later compared
    // for equality comes from here, so equal boxes give bit-equal centres.
    static double BoxCentre(float origin, float size);

    // Smaller group first, then smaller y, then smaller x of centralPoint; 0 otherwise (also for NaN).
    int CompareTo(const LineData& other) const;

    Point2D centralPoint;
    Point2D leftPoint;
    Point2D midPoint;
    std::string lineText;
    double exactBottomPoint = 0.0;
    double exactRightPoint = 0.0;
    int assignedGroup = 0;
    bool isAssignedToGroup = false;
    float blockTop = 0.0f;
    float blockLeft = 0.0f;
    float blockWidth = 0.0f;
    float blockHeight = 0.0f;
};

}
