#pragma once
// JPEG decoding (libjpeg-turbo) into RGBA, turned upright by the file's EXIF orientation. A damaged file (truncated,
// corrupt data, even when libjpeg-turbo could fill in the rest) and sizes beyond ImageLimits are refused with a
// message; nothing is allocated for a refused size.

#include "Platform/Image/DecodedImage.h"
#include "Platform/Image/ImageLimits.h"
#include "Platform/Image/ImageResult.h"
#include "Platform/Image/RowOrder.h"

#include <cstdint>
#include <span>

namespace Platform {

class JpegDecoder {
public:
    static ImageResult<DecodedImage> Decode(std::span<const uint8_t> jpeg, RowOrder order, int64_t maxPixels = ImageLimits::MaxPixels);
};

}
