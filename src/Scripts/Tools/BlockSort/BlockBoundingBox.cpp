/*
 * Reports whether all four box numbers are finite; a single NaN or infinity makes it false.
 */
#include "Scripts/Tools/BlockSort/BlockBoundingBox.h"

#include <cmath>

namespace Corvane::Scripts::Tools::BlockSort {

bool BlockBoundingBox::IsFinite() const
{
    return std::isfinite(Left) && std::isfinite(Top) && std::isfinite(Width) && std::isfinite(Height);
}

}
