/*
 * Turns or mirrors images pixel by pixel into a newly made texture, whose changes are applied once
 * after the last pixel. The orientation function picks the quarter turn and leaves the work to
 * RotateTexture.
 */
#include "Scripts/Tools/Rendering/TextureTools.h"

#include "Engine/Render/Texture2D.h"

namespace Corvane::Scripts::Tools::Rendering {

std::shared_ptr<Engine::Texture2D> TextureTools::RotateTexture(const Engine::Texture2D& image, RotationDirection direction)
{
    const int w = image.width(), h = image.height();
    auto rotated = std::make_shared<Engine::Texture2D>(h, w);
    const auto source = image.GetPixelData();
    auto target = rotated->GetWritablePixelData();
    // The result is h wide: its pixel (x', y') sits at y' * h + x'.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Engine::Color32 pixel = source[size_t(y) * size_t(w) + size_t(x)];
            // In an image 3 wide and 2 high, pixel (2, 0) goes to column 1 of row 2, index 2 * 2 +
            // 1 = 5, when turned counter-clockwise.
            if (direction == RotationDirection::CounterClockWise)
                target[size_t(x) * size_t(h) + size_t(h - 1 - y)] = pixel;
            else
                target[size_t(w - 1 - x) * size_t(h) + size_t(y)] = pixel;
        }
    }
    rotated->Apply();
    return rotated;
}

std::shared_ptr<Engine::Texture2D> TextureTools::FlipTexture(const Engine::Texture2D& image)
{
    const int w = image.width(), h = image.height();
    auto flipped = std::make_shared<Engine::Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            flipped->SetPixel32(w - 1 - x, y, image.GetPixel32(x, y));
    flipped->Apply();
    return flipped;
}

std::shared_ptr<Engine::Texture2D> TextureTools::RotateTextureAccordingToDeviceOrientation(std::shared_ptr<Engine::Texture2D> image,
    Engine::DeviceOrientation orientation)
{
    if (!image)
        return image;
    if (orientation == Engine::DeviceOrientation::LandscapeLeft)
        return RotateTexture(*image, RotationDirection::CounterClockWise);
    if (orientation == Engine::DeviceOrientation::LandscapeRight)
        return RotateTexture(*image, RotationDirection::ClockWise);
    // Portrait and the rest get the same shared object back, not a copy, so writing to the result
    // changes the input too.
    return image;
}

}
