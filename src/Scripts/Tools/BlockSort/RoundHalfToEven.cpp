#include "Scripts/Tools/BlockSort/RoundHalfToEven.h"

#include <cmath>

namespace Corvane::Scripts::Tools::BlockSort {

double RoundHalfToEven(double value, int decimals)
{
    // Beyond 1e16 a double has no fraction left to round.
    if (std::fabs(value) >= 1e16)
        return value;
    double scale = std::pow(10.0, decimals);
    return std::nearbyint(value * scale) / scale;
}

}
