#pragma once

namespace Corvane::Scripts::Tools::BlockSort {

// Rounds to the given number of decimals, ties to even: scaled by a power of ten, rounded, scaled back.
double RoundHalfToEven(double value, int decimals);

}
