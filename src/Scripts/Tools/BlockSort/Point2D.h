#pragma once

namespace Corvane::Scripts::Tools::BlockSort {

// A point of the page in double precision, x to the right, y downwards.
struct Point2D {
    double x = 0.0;
    double y = 0.0;

    bool operator==(const Point2D&) const = default;
};

}
