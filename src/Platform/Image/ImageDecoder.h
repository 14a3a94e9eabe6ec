#pragma once
// Reads a PNG or JPEG picture (told apart by its first bytes, not by a file name) into RGBA pixels, upright per
// its EXIF orientation (a JPEG's APP1 segment, a PNG's eXIf chunk). Any failure, from a missing file to a
// damaged one, is a result with a message. Holds no state: decoding may run on a worker thread.
//
//   auto image = ImageDecoder::DecodeFile(path, RowOrder::BottomUp);
//   if (!image) { log(image.Error()); return; }

#include "Platform/Image/DecodedImage.h"
#include "Platform/Image/ImageLimits.h"
#include "Platform/Image/ImageResult.h"
#include "Platform/Image/RowOrder.h"

#include <cstdint>
#include <span>
#include <string>

namespace Platform {

class ImageDecoder {
public:
    // Sizes above `maxPixels` (never above ImageLimits::MaxPixels) are refused before pixels are allocated.
    static ImageResult<DecodedImage> Decode(std::span<const uint8_t> bytes, RowOrder order, int64_t maxPixels = ImageLimits::MaxPixels);
    // Files above ImageLimits::MaxFileBytes are refused unread.
    static ImageResult<DecodedImage> DecodeFile(const std::string& path, RowOrder order, int64_t maxPixels = ImageLimits::MaxPixels);
};

}
