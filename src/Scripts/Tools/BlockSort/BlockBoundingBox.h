#pragma once

namespace Corvane::Scripts::Tools::BlockSort {

// A box in fractions of the page (0 to 1), x to the right, y downwards.
struct BlockBoundingBox {
    float Left = 0.0f;
    float Top = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;

    // False when any of the four values is NaN or infinite: such a box cannot be ordered.
    bool IsFinite() const;
};

}
