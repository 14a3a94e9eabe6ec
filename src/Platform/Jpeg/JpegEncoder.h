#pragma once
// JPEG encoding of RGBA pixels (libjpeg-turbo). Fails, never throws, on input it cannot encode.
//
//   auto jpeg = JpegEncoder::EncodeRgba(pixels, width, height, JpegEncoder::RowOrder::BottomUp, 75);

#include "Platform/Image/RowOrder.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

class JpegEncoder {
public:
    using RowOrder = Platform::RowOrder;

    // `rgba` holds width * height pixels of 4 bytes (alpha ignored). Nothing when the size is zero, the pixel count
    // does not match or the encoder fails. Quality is clamped to 1..100.
    static std::optional<std::string> EncodeRgba(const std::vector<uint8_t>& rgba, int width, int height, RowOrder order, int quality);

    // Width and height read from a JPEG's frame header; nothing when the bytes are not a readable JPEG.
    struct Size {
        int width = 0;
        int height = 0;
    };
    static std::optional<Size> ReadSize(const std::string& jpeg);
};

}
