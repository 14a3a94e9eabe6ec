#pragma once
// PNG decoding (libpng's simplified reader) into 8-bit RGBA, whatever the file's colour type and depth, turned
// upright by an eXIf chunk's orientation. A damaged file and sizes beyond ImageLimits (or the caller's lower
// ceiling) are refused with a message; nothing is allocated for a refused size.

#include "Platform/Image/DecodedImage.h"
#include "Platform/Image/ImageLimits.h"
#include "Platform/Image/ImageResult.h"
#include "Platform/Image/RowOrder.h"

#include <cstdint>
#include <span>

namespace Platform {

class PngDecoder {
public:
    static ImageResult<DecodedImage> Decode(std::span<const uint8_t> png, RowOrder order, int64_t maxPixels = ImageLimits::MaxPixels);
};

}
