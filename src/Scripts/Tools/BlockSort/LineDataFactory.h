#pragma once

#include "Scripts/Tools/BlockSort/Block.h"
#include "Scripts/Tools/BlockSort/LineData.h"

namespace Corvane::Scripts::Tools::BlockSort {

class LineDataFactory {
public:
    // The line of a LINE block, its box turned into the upright frame of a page that lies on its side: angle 90 or
    // 270 (any other angle keeps the box). The block must have a box.
    static LineData CreatLineData(int angle, const Block& line, int index);
};

}
