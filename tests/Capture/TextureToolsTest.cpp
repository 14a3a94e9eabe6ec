/*
 * Checks that turning and flipping a texture moves every pixel to its expected place, on a tiny
 * picture whose colours tell where each pixel came from. Each orientation is paired with a result
 * size and a function from source place to result place, so a turn the wrong way shows as a colour
 * mismatch. Turns are then chained to show that they undo one another.
 */
#include "Engine/Render/Texture2D.h"
#include "Scripts/Tools/Rendering/TextureTools.h"

#include <gtest/gtest.h>

using Corvane::Scripts::Tools::Rendering::RotationDirection;
using Corvane::Scripts::Tools::Rendering::TextureTools;
using Engine::DeviceOrientation;

namespace {

// 3 x 2, rows from the bottom: every pixel tells its own place (red = x, green = y).
std::shared_ptr<Engine::Texture2D> Fixture()
{
    // The sides differ on purpose: a quarter turn must give 2 x 3, so swapped or unswapped sizes
    // cannot pass unnoticed.
    auto texture = std::make_shared<Engine::Texture2D>(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            texture->SetPixel32(x, y, { uint8_t(10 + x), uint8_t(20 + y), 0, 255 });
    texture->Apply();
    return texture;
}

// Where the pixel of the source at (x, y) must be in the result.
struct Place {
    int x, y;
};

}

TEST(TextureToolsTest, EveryOrientationTurnsThePhotoAsTheDeviceWasHeld)
{
    struct Case {
        DeviceOrientation orientation;
        int width, height;
        // For example, the bottom right pixel (2, 0) goes to (1, 2), the top right, for
        // LandscapeLeft and to (0, 0), the bottom left, for LandscapeRight.
        Place (*place)(int x, int y);
    };
    const Case cases[] = {
        { DeviceOrientation::LandscapeLeft, 2, 3, [](int x, int y) { return Place { 2 - 1 - y, x }; } },  // counter-clockwise
        { DeviceOrientation::LandscapeRight, 2, 3, [](int x, int y) { return Place { y, 3 - 1 - x }; } }, // clockwise
        { DeviceOrientation::Portrait, 3, 2, [](int x, int y) { return Place { x, y }; } },
        { DeviceOrientation::PortraitUpsideDown, 3, 2, [](int x, int y) { return Place { x, y }; } },
        { DeviceOrientation::FaceUp, 3, 2, [](int x, int y) { return Place { x, y }; } },
        { DeviceOrientation::FaceDown, 3, 2, [](int x, int y) { return Place { x, y }; } },
        { DeviceOrientation::Unknown, 3, 2, [](int x, int y) { return Place { x, y }; } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.orientation));
        auto source = Fixture();
        auto result = TextureTools::RotateTextureAccordingToDeviceOrientation(source, c.orientation);
        ASSERT_TRUE(result);
        // Fatal, because the pixel loop would otherwise read outside a result of another size.
        ASSERT_EQ(result->width(), c.width);
        ASSERT_EQ(result->height(), c.height);
        if (c.width == 3)
            EXPECT_EQ(result, source); // the image itself, not a copy
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                const Place at = c.place(x, y);
                EXPECT_EQ(result->GetPixel32(at.x, at.y), source->GetPixel32(x, y)) << x << "," << y;
            }
    }
    EXPECT_EQ(TextureTools::RotateTextureAccordingToDeviceOrientation(nullptr, DeviceOrientation::LandscapeLeft), nullptr);
}

TEST(TextureToolsTest, FourQuarterTurnsGiveThePictureBackAndFlipMirrorsLeftToRight)
{
    auto source = Fixture();
    auto turned = source;
    for (int i = 0; i < 4; ++i)
        turned = TextureTools::RotateTexture(*turned, RotationDirection::ClockWise);
    // Four equal turns come full circle in either direction; only the opposite pair below shows
    // that the two directions undo each other.
    EXPECT_EQ(turned->GetPixels32(), source->GetPixels32());
    auto back = TextureTools::RotateTexture(*TextureTools::RotateTexture(*source, RotationDirection::ClockWise), RotationDirection::CounterClockWise);
    EXPECT_EQ(back->GetPixels32(), source->GetPixels32());

    auto flipped = TextureTools::FlipTexture(*source);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(flipped->GetPixel32(2 - x, y), source->GetPixel32(x, y));
}
