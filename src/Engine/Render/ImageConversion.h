#pragma once
// Textures from PNG and JPEG pictures (the camera's photos, imported images). Decoding happens in the platform
// layer; a JPEG comes out upright per its EXIF orientation. The texture keeps rows from the bottom and is applied.
// Failures (unreadable, damaged, too large: see Platform::ImageLimits) are a result with a message.
//
//   auto loaded = ImageConversion::LoadImageFile(path);
//   if (!loaded) { Debug::LogError("Photo not opened: {0}", loaded.Error()); return; }
//   rawImage->SetTexture(loaded.Value());

#include "Engine/Render/Texture2D.h"
#include "Platform/Image/ImageResult.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Engine {

class ImageConversion {
public:
    using TextureResult = Platform::ImageResult<std::shared_ptr<Texture2D>>;

    static TextureResult LoadImage(std::span<const uint8_t> bytes);
    static TextureResult LoadImageFile(const std::string& path);
};

}
