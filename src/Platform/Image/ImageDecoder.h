#pragma once
// Reads a PNG or JPEG picture (told apart by its first bytes, not by a file name) into RGBA pixels. JPEGs come out
// upright per their EXIF orientation. Any failure, from a missing file to a damaged one, is a result with a message.
// Holds no state: decoding may run on a worker thread.
//
//   auto image = ImageDecoder::DecodeFile(path, RowOrder::BottomUp);
//   if (!image) { log(image.Error()); return; }

#include "Platform/Image/DecodedImage.h"
#include "Platform/Image/ImageResult.h"
#include "Platform/Image/RowOrder.h"

#include <cstdint>
#include <span>
#include <string>

namespace Platform {

class ImageDecoder {
public:
    static ImageResult<DecodedImage> Decode(std::span<const uint8_t> bytes, RowOrder order);
    // Files above ImageLimits::MaxFileBytes are refused unread.
    static ImageResult<DecodedImage> DecodeFile(const std::string& path, RowOrder order);
};

}
