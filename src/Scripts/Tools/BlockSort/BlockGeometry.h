/*
 * Holds the box that places a block on the page.
 */
#pragma once

#include "Scripts/Tools/BlockSort/BlockBoundingBox.h"

namespace Corvane::Scripts::Tools::BlockSort {

struct BlockGeometry {
    BlockBoundingBox BoundingBox;
};

}
