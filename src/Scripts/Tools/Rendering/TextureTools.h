#pragma once
// Pixel operations on images (rows counted from the bottom, as Texture2D keeps them); each returns a new image.
//
//   auto upright = TextureTools::RotateTextureAccordingToDeviceOrientation(photo, Engine::Input::deviceOrientation());

#include "Engine/Input/DeviceOrientation.h"

#include <memory>

namespace Engine {
class Texture2D;
}

namespace Corvane::Scripts::Tools::Rendering {

enum class RotationDirection { CounterClockWise, ClockWise };

class TextureTools {
public:
    // W x H becomes H x W. Counter-clockwise: (x, y) goes to (H - 1 - y, x); clockwise: (x, y) to (y, W - 1 - x).
    static std::shared_ptr<Engine::Texture2D> RotateTexture(const Engine::Texture2D& image, RotationDirection direction);
    // Left-right mirror: (x, y) goes to (W - 1 - x, y).
    static std::shared_ptr<Engine::Texture2D> FlipTexture(const Engine::Texture2D& image);
    // Landscape left: a counter-clockwise quarter turn; landscape right: clockwise; any other: the image itself.
    static std::shared_ptr<Engine::Texture2D> RotateTextureAccordingToDeviceOrientation(std::shared_ptr<Engine::Texture2D> image,
        Engine::DeviceOrientation orientation);
};

}
