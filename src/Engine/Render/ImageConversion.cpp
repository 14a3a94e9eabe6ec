/*
 * Turns encoded or already decoded pictures into textures. Both loaders ask the decoder for rows
 * from the bottom and pass its result through ToTexture, which hands on an error or ends in
 * FromDecoded, where the size checks and the copy take place.
 */
#include "Engine/Render/ImageConversion.h"

#include "Platform/Image/ImageDecoder.h"

#include <cstring>

namespace Engine {

namespace {

ImageConversion::TextureResult ToTexture(Platform::ImageResult<Platform::DecodedImage> decoded)
{
    if (!decoded)
        return ImageConversion::TextureResult::Failure(decoded.Error());
    return ImageConversion::FromDecoded(decoded.Value());
}

}

ImageConversion::TextureResult ImageConversion::FromDecoded(const Platform::DecodedImage& image)
{
    // Checked before the texture is created, so a refused size allocates nothing.
    if (!Platform::ImageLimits::Accepts(image.width, image.height))
        return TextureResult::Failure(Platform::ImageLimits::DescribeRefusal(image.width, image.height));
    auto texture = std::make_shared<Texture2D>(image.width, image.height);
    static_assert(sizeof(Color32) == 4, "Color32 is stored as RGBA bytes");
    auto pixels = texture->GetWritablePixelData();
    // The copy's length comes from the picture, so a mismatch would overrun the texture or leave
    // part of it unfilled.
    if (pixels.size_bytes() != image.rgba.size())
        return ImageConversion::TextureResult::Failure("the decoded picture does not match its declared size");
    std::memcpy(pixels.data(), image.rgba.data(), image.rgba.size());
    // Publishes the copied pixels to whatever draws the texture.
    texture->Apply();
    return texture;
}

ImageConversion::TextureResult ImageConversion::LoadImage(std::span<const uint8_t> bytes, int64_t maxPixels)
{
    return ToTexture(Platform::ImageDecoder::Decode(bytes, Platform::RowOrder::BottomUp, maxPixels));
}

ImageConversion::TextureResult ImageConversion::LoadImageFile(const std::string& path, int64_t maxPixels)
{
    return ToTexture(Platform::ImageDecoder::DecodeFile(path, Platform::RowOrder::BottomUp, maxPixels));
}

}
