/*
 * Turns a block's box by swapping its axes within a page whose sides measure 1, then builds the
 * LineData from the result.
 */
#include "Scripts/Tools/BlockSort/LineDataFactory.h"

namespace Corvane::Scripts::Tools::BlockSort {

LineData LineDataFactory::CreatLineData(int angle, const Block& line, int index)
{
    const BlockBoundingBox& box = line.Geometry.value().BoundingBox;
    float left = box.Left;
    float top = box.Top;
    float width = box.Width;
    float height = box.Height;
    if (angle == 90) {
        // Left 0.1, top 0.2, width 0.05, height 0.3 become left 0.5, top 0.1, width 0.3, height
        // 0.05.
        left = 1.0f - box.Top - box.Height;
        top = box.Left;
        width = box.Height;
        height = box.Width;
    } else if (angle == 270) {
        left = box.Top;
        top = 1.0f - box.Left - box.Width;
        width = box.Height;
        height = box.Width;
    }
    return LineData(line.Text, left, width, top, height, index);
}

}
