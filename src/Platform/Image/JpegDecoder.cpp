/*
 * Decodes with TurboJPEG in a fixed order: read the header, check the size, allocate, decompress,
 * then turn the pixels if the EXIF orientation asks for it. Failures come back as messages, with
 * the library's own text where it reported the error.
 */
#include "Platform/Image/JpegDecoder.h"

#include "Platform/Image/ExifOrientation.h"
#include "Platform/Image/ImageLimits.h"

#include <turbojpeg.h>

#include <memory>

namespace Platform {

namespace {

// Lets unique_ptr destroy the decoder on every return path.
struct HandleCloser {
    void operator()(void* handle) const { tjDestroy(handle); }
};

}

ImageResult<DecodedImage> JpegDecoder::Decode(std::span<const uint8_t> jpeg, RowOrder order, int64_t maxPixels)
{
    using Result = ImageResult<DecodedImage>;
    if (jpeg.empty())
        return Result::Failure("the JPEG file is empty");
    std::unique_ptr<void, HandleCloser> handle(tjInitDecompress());
    // There is no handle to ask yet, so the error text is fetched with a null one.
    if (!handle)
        return Result::Failure(std::string("the JPEG decoder could not start: ") + tjGetErrorStr2(nullptr));
    const auto* bytes = jpeg.data();
    const auto size = static_cast<unsigned long>(jpeg.size());
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(handle.get(), bytes, size, &width, &height, &subsampling, &colorspace) != 0)
        return Result::Failure(std::string("the JPEG header cannot be read: ") + tjGetErrorStr2(handle.get()));
    if (!ImageLimits::Accepts(width, height, maxPixels))
        return Result::Failure(ImageLimits::DescribeRefusal(width, height, maxPixels));

    const int orientation = ExifOrientation::Read(jpeg);
    // Apply needs rows from the top and sets the final order itself. An upright picture is decoded
    // straight into the requested order, which saves a second buffer and a copy.
    const RowOrder decodeOrder = orientation == ExifOrientation::Upright ? order : RowOrder::TopDown;
    DecodedImage image;
    image.width = width;
    image.height = height;
    image.rgba.resize(size_t(width) * size_t(height) * 4);
    const int flags = TJFLAG_ACCURATEDCT | (decodeOrder == RowOrder::BottomUp ? TJFLAG_BOTTOMUP : 0);
    // Warnings count: libjpeg-turbo paints the missing part of a truncated file grey and calls it a warning.
    if (tjDecompress2(handle.get(), bytes, size, image.rgba.data(), width, width * 4, height, TJPF_RGBA, flags) != 0)
        return Result::Failure(std::string("the JPEG is damaged: ") + tjGetErrorStr2(handle.get()));
    if (orientation == ExifOrientation::Upright)
        return image;
    return ExifOrientation::Apply(image, orientation, order);
}

}
