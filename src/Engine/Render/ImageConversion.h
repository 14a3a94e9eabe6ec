#pragma once
// Textures from PNG and JPEG pictures (the camera's photos, imported images). Decoding happens in the platform
// layer; a JPEG comes out upright per its EXIF orientation. The texture keeps rows from the bottom and is applied.
// Failures (unreadable, damaged, too large: see Platform::ImageLimits) are a result with a message.
//
//   auto loaded = ImageConversion::LoadImageFile(path);
//   if (!loaded) { Debug::LogError("Photo not opened: {0}", loaded.Error()); return; }
//   rawImage->SetTexture(loaded.Value());

#include "Engine/Render/Texture2D.h"
#include "Platform/Image/DecodedImage.h"
#include "Platform/Image/ImageLimits.h"
#include "Platform/Image/ImageResult.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Engine {

class ImageConversion {
public:
    using TextureResult = Platform::ImageResult<std::shared_ptr<Texture2D>>;

    // Pictures declaring more than `maxPixels` are refused before their pixels are allocated.
    static TextureResult LoadImage(std::span<const uint8_t> bytes, int64_t maxPixels = Platform::ImageLimits::MaxPixels);
    static TextureResult LoadImageFile(const std::string& path, int64_t maxPixels = Platform::ImageLimits::MaxPixels);
    // Pixels decoded elsewhere (a rendered PDF page), rows from the bottom.
    static TextureResult FromDecoded(const Platform::DecodedImage& image);
};

}
