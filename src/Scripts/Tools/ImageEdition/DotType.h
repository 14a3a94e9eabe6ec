#pragma once
// Which handle of the crop frame a CropDot is, clockwise from the top-left corner.

namespace Corvane::Scripts::Tools::ImageEdition {

enum class DotType { TopLeft = 0, TopCenter = 1, TopRight = 2, MiddleRight = 3, BottomRight = 4, BottomCenter = 5, BottomLeft = 6, MiddleLeft = 7 };

}
