/*
 * Decodes in two libpng steps: the header gives the size, which is checked before pixel memory is
 * allocated, and then the pixels are read as RGBA. The EXIF orientation decides who produces the
 * row order: libpng itself for an upright image, ExifOrientation::Apply for one that must be
 * turned.
 */
#include "Platform/Image/PngDecoder.h"

#include "Platform/Image/ExifOrientation.h"
#include "Platform/Image/ImageLimits.h"

#include <png.h>

namespace Platform {

ImageResult<DecodedImage> PngDecoder::Decode(std::span<const uint8_t> png, RowOrder order, int64_t maxPixels)
{
    using Result = ImageResult<DecodedImage>;
    if (png.empty())
        return Result::Failure("the PNG file is empty");
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    // On failure libpng has already released the image.
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size()))
        return Result::Failure(std::string("the PNG header cannot be read: ") + image.message);
    if (!ImageLimits::Accepts(image.width, image.height, maxPixels)) {
        const auto error = ImageLimits::DescribeRefusal(image.width, image.height, maxPixels);
        // The header read succeeded, so libpng still holds its read state; png_image_finish_read,
        // which would release it, is not reached on this path.
        png_image_free(&image);
        return Result::Failure(error);
    }
    const int orientation = ExifOrientation::ReadPng(png);
    // An image to be turned is read top row first, and `order` goes to Apply instead, so the rows
    // are not flipped once here and again there.
    const RowOrder decodeOrder = orientation == ExifOrientation::Upright ? order : RowOrder::TopDown;
    image.format = PNG_FORMAT_RGBA;
    DecodedImage decoded;
    decoded.width = int(image.width);
    decoded.height = int(image.height);
    decoded.rgba.resize(PNG_IMAGE_SIZE(image));
    // A negative stride asks libpng for the bottom row first.
    const auto stride = png_int_32(PNG_IMAGE_ROW_STRIDE(image));
    if (!png_image_finish_read(&image, nullptr, decoded.rgba.data(), decodeOrder == RowOrder::BottomUp ? -stride : stride, nullptr))
        return Result::Failure(std::string("the PNG is damaged: ") + image.message);
    if (orientation == ExifOrientation::Upright)
        return decoded;
    return ExifOrientation::Apply(decoded, orientation, order);
}

}
