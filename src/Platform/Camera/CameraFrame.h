#pragma once
// One picture from a camera: width * height RGBA pixels of 4 bytes, the top row first, upright as the device
// sees the page. `rotationAngle` is how far the picture must be turned (degrees, clockwise) to be upright, and
// `verticallyMirrored` whether its rows come upside down; the desktop cameras deliver upright, unmirrored frames.

#include <cstdint>
#include <vector>

namespace Platform {

struct CameraFrame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    int rotationAngle = 0;
    bool verticallyMirrored = false;
};

}
