#pragma once
// Pixels read from an image file: width * height RGBA pixels of 4 bytes, not premultiplied, in the row order the
// decoder was asked for.

#include <cstdint>
#include <vector>

namespace Platform {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

}
