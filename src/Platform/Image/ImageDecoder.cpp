/*
 * Picks a decoder by the leading bytes and passes the row order and pixel limit on to it.
 * DecodeFile loads the whole file into memory, then takes the same path through Decode.
 */
#include "Platform/Image/ImageDecoder.h"

#include "Platform/Image/ImageLimits.h"
#include "Platform/Image/JpegDecoder.h"
#include "Platform/Image/PngDecoder.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace Platform {

ImageResult<DecodedImage> ImageDecoder::Decode(std::span<const uint8_t> bytes, RowOrder order, int64_t maxPixels)
{
    static constexpr uint8_t PngSignature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    if (bytes.size() >= sizeof PngSignature && std::memcmp(bytes.data(), PngSignature, sizeof PngSignature) == 0)
        return PngDecoder::Decode(bytes, order, maxPixels);
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        return JpegDecoder::Decode(bytes, order, maxPixels);
    return ImageResult<DecodedImage>::Failure(bytes.empty() ? "the picture is empty" : "the picture is neither a PNG nor a JPEG");
}

ImageResult<DecodedImage> ImageDecoder::DecodeFile(const std::string& path, RowOrder order, int64_t maxPixels)
{
    using Result = ImageResult<DecodedImage>;
    // With an error_code, a failed lookup returns false instead of throwing. Directories are
    // turned away here too.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return Result::Failure("the picture " + path + " is not a file that can be read");
    // Opened at the end, so tellg gives the size, which is checked before the buffer is allocated;
    // seekg must then go back to the start.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        return Result::Failure("cannot open the picture " + path);
    const std::streamoff size = file.tellg();
    if (size < 0)
        return Result::Failure("cannot read the picture " + path);
    if (size > ImageLimits::MaxFileBytes)
        return Result::Failure("the picture " + path + " is " + std::to_string(size) + " bytes; at most "
            + std::to_string(ImageLimits::MaxFileBytes) + " can be opened");
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    file.seekg(0);
    // Fails if the file yields fewer bytes than its measured size. An empty file passes and gets
    // its message from Decode.
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size))
        return Result::Failure("cannot read the picture " + path);
    auto decoded = Decode(bytes, order, maxPixels);
    // Decode knows no file name, so the path is put before its message.
    if (!decoded)
        return Result::Failure(path + ": " + decoded.Error());
    return decoded;
}

}
