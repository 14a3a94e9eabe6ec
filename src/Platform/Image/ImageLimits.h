#pragma once
// The largest image the decoders accept. Sizes are read from the file's header and refused before any pixel memory
// is allocated, so a damaged or hostile header cannot ask for gigabytes.

#include <algorithm>
#include <cstdint>
#include <string>

namespace Platform::ImageLimits {

inline constexpr int MaxSide = 16384;             // Cairo's image surfaces stop at 32767
inline constexpr int64_t MaxPixels = 64ll << 20;  // 256 MB of RGBA
inline constexpr int64_t MaxFileBytes = 256ll << 20;

// Imported pictures come from anywhere: a caller may ask for a lower ceiling than MaxPixels.
inline bool Accepts(int64_t width, int64_t height, int64_t maxPixels = MaxPixels)
{
    return width > 0 && height > 0 && width <= MaxSide && height <= MaxSide && width * height <= std::min(maxPixels, MaxPixels);
}

inline std::string DescribeRefusal(int64_t width, int64_t height, int64_t maxPixels = MaxPixels)
{
    return "the image declares " + std::to_string(width) + " x " + std::to_string(height) + " pixels; at most "
        + std::to_string(MaxSide) + " on a side and " + std::to_string(std::min(maxPixels, MaxPixels)) + " in all can be opened";
}

}
