/*
 * Wraps TurboJPEG's C interface with a handle made and destroyed inside each call, so calls share
 * no state. EncodeRgba checks the dimensions against the buffer, compresses and copies the result
 * into a string, while ReadSize parses the header without decoding pixels.
 */
#include "Platform/Jpeg/JpegEncoder.h"

#include <turbojpeg.h>

#include <algorithm>
#include <limits>

namespace Platform {

std::optional<std::string> JpegEncoder::EncodeRgba(const std::vector<uint8_t>& rgba, int width, int height, RowOrder order, int quality)
{
    if (width <= 0 || height <= 0)
        return std::nullopt;
    // The product needs 64 bits: in 32 bits, 65536 x 65536 x 4 would wrap to 0 and match an empty
    // buffer.
    if (static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 4u != rgba.size())
        return std::nullopt;
    // The row length is passed on as an int, so the widest image accepted here has 536870911
    // pixels per row.
    if (static_cast<uint64_t>(width) * 4u > static_cast<uint64_t>(std::numeric_limits<int>::max()))
        return std::nullopt;
    tjhandle encoder = tjInitCompress();
    if (!encoder)
        return std::nullopt;
    // Starting from null lets TurboJPEG allocate the output, which is why tjFree must release it.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const int flags = order == RowOrder::BottomUp ? TJFLAG_BOTTOMUP : 0;
    const int result = tjCompress2(encoder, rgba.data(), width, width * 4, height, TJPF_RGBA, &buffer, &size, TJSAMP_420,
        std::clamp(quality, 1, 100), flags | TJFLAG_ACCURATEDCT);
    std::optional<std::string> jpeg;
    if (result == 0 && buffer && size > 0)
        jpeg.emplace(reinterpret_cast<const char*>(buffer), size);
    tjFree(buffer);
    tjDestroy(encoder);
    return jpeg;
}

std::optional<JpegEncoder::Size> JpegEncoder::ReadSize(const std::string& jpeg)
{
    tjhandle decoder = tjInitDecompress();
    if (!decoder)
        return std::nullopt;
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    const int result = tjDecompressHeader3(decoder, reinterpret_cast<const unsigned char*>(jpeg.data()),
        static_cast<unsigned long>(jpeg.size()), &width, &height, &subsampling, &colorspace);
    tjDestroy(decoder);
    if (result != 0)
        return std::nullopt;
    return Size { width, height };
}

}
