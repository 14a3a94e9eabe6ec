#pragma once
// The EXIF Orientation of a JPEG (APP1 "Exif" segment) or a PNG (eXIf chunk), IFD0 tag 0x0112, and how to turn decoded pixels upright.
// Cameras store the sensor's rows as they were read and record in this tag how to turn them for viewing.
// Reading is bounded by the bytes given: a missing, damaged or out-of-range tag reads as 1 (already upright).
//
//   int orientation = ExifOrientation::Read(jpegBytes);          // 1..8
//   DecodedImage upright = ExifOrientation::Apply(topDown, orientation, RowOrder::BottomUp);

#include "Platform/Image/DecodedImage.h"
#include "Platform/Image/RowOrder.h"

#include <cstdint>
#include <span>

namespace Platform {

class ExifOrientation {
public:
    static constexpr int Upright = 1;

    static int Read(std::span<const uint8_t> jpeg);
    // The orientation in a PNG's eXIf chunk (a TIFF header and IFD0, as in a JPEG's APP1 after "Exif").
    static int ReadPng(std::span<const uint8_t> png);
    // Whether the orientation swaps width and height (5 to 8: a quarter turn, with or without a mirror).
    static bool SwapsAxes(int orientation) { return orientation >= 5 && orientation <= 8; }
    // `topDown` holds rows from the top as stored in the file; the result is upright, in `order`.
    static DecodedImage Apply(const DecodedImage& topDown, int orientation, RowOrder order);

private:
    static int ReadTiff(std::span<const uint8_t> tiff);
};

}
