// The edition renders on small pictures: turned boxes and pixels, brightness, mask bands.

#include "Engine/Render/Texture2D.h"
#include "Scripts/Tools/ImageEdition/EditionRendering.h"

#include <gtest/gtest.h>

namespace {

using Corvane::Scripts::Tools::ImageEdition::EditionRendering;

// Red holds the column and green the row, so a pixel found elsewhere after a render still tells
// where it came from. Both are cast to a byte, so sides must stay at 256 or less to keep the
// pixels distinct.
Engine::Texture2D Numbered(int width, int height)
{
    Engine::Texture2D image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel32(x, y, { uint8_t(x), uint8_t(y), 0, 255 });
    return image;
}

}

TEST(EditionRenderingTest, TheTurnedBoxNeverPassesTheDiagonal)
{
    // At 45 degrees a 1000 x 500 picture needs (1000 + 500) x 0.7071 = 1060.66 units on both
    // sides, below its diagonal of about 1118. A square is the limit case: 100 x 100 gives 141.42,
    // the diagonal itself, hence the small slack in the last check below.
    const struct {
        float angle;
        Engine::Vector2 size, expected;
    } cases[] = {
        { 90, { 1000, 500 }, { 500, 1000 } },
        { -90, { 1000, 500 }, { 500, 1000 } },
        { 180, { 1000, 500 }, { 1000, 500 } },
        { 45, { 1000, 500 }, { 1060.66f, 1060.66f } },
        { 45, { 100, 100 }, { 141.42f, 141.42f } },
    };
    for (const auto& c : cases) {
        const Engine::Vector2 box = EditionRendering::CalculateSize(c.size, c.angle);
        EXPECT_NEAR(box.x, c.expected.x, 0.05f) << c.angle;
        EXPECT_NEAR(box.y, c.expected.y, 0.05f) << c.angle;
        EXPECT_LE(box.x, std::sqrt(c.size.x * c.size.x + c.size.y * c.size.y) + 1e-3f);
    }
}

TEST(EditionRenderingTest, AQuarterTurnAnticlockwiseMovesEveryPixelExactly)
{
    const Engine::Texture2D image = Numbered(6, 4);
    auto turned = EditionRendering::CaptureRotatedImage(90, image);
    // The sides swap: 6 x 4 becomes 4 x 6. Pixel (5, 0) must land on (3, 5) unblended, so the
    // comparison is for equality and not within a tolerance.
    ASSERT_EQ(turned->width(), 4);
    ASSERT_EQ(turned->height(), 6);
    // Anticlockwise with rows from the bottom: (x, y) goes to (H - 1 - y, x).
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(turned->GetPixel32(3 - y, x), image.GetPixel32(x, y)) << x << "," << y;
}

TEST(EditionRenderingTest, ASmallTurnKeepsTheCentreAndFillsTheCornersWithPaper)
{
    Engine::Texture2D image(40, 30, Engine::Color::black());
    auto turned = EditionRendering::CaptureRotatedImage(10, image);
    // The canvas grows to hold the turned picture: 40 cos 10 + 30 sin 10 is about 44.6. Its corner
    // therefore lies outside the black picture and must carry the fill colour.
    EXPECT_GT(turned->width(), 40);
    EXPECT_EQ(turned->GetPixel32(turned->width() / 2, turned->height() / 2), Engine::Color32({ 0, 0, 0, 255 }));
    EXPECT_EQ(turned->GetPixel32(0, 0), EditionRendering::kBackground);
}

TEST(EditionRenderingTest, BrightnessMultipliesRgbClampedKeepsAlphaAndOnlyWithAnAppliedMaterial)
{
    Engine::Texture2D image(2, 1);
    // The values cover the rounding and clamping cases at 1.5: 200 would be 300 and stops at 255,
    // 1 gives 1.5 and rounds to 2, 0 stays 0, and alpha 128 must not be scaled.
    image.SetPixel32(0, 0, { 100, 200, 10, 128 });
    image.SetPixel32(1, 0, { 0, 255, 1, 255 });
    EditionRendering renderer;
    EXPECT_EQ(renderer.CaptureEditedImage(image)->GetPixel32(0, 0), Engine::Color32({ 100, 200, 10, 128 }));

    Engine::Material material;
    material.SetFloat("_Brightness", 1.5f);
    renderer.ApplyMaterial(material);
    auto baked = renderer.CaptureEditedImage(image);
    EXPECT_EQ(baked->GetPixel32(0, 0), Engine::Color32({ 150, 255, 15, 128 }));
    EXPECT_EQ(baked->GetPixel32(1, 0), Engine::Color32({ 0, 255, 2, 255 }));
    // The input is never changed.
    EXPECT_EQ(image.GetPixel32(0, 0), Engine::Color32({ 100, 200, 10, 128 }));

    // Taking the material away must bring back the plain copy, so a factor applied for one picture
    // does not leak into the next.
    renderer.RemoveMaterial();
    EXPECT_EQ(renderer.CaptureEditedImage(image)->GetPixel32(0, 0), Engine::Color32({ 100, 200, 10, 128 }));
}

TEST(EditionRenderingTest, AMaskStrokePaintsTheBandBetweenItsPointsAndNothingElse)
{
    Engine::Texture2D image(100, 40, Engine::Color::black());
    EditionRendering renderer;
    // Two points far apart: the band between them is painted, not only the discs.
    auto masked = renderer.CaptureMaskedImage(image, { { 10, 20, 3 }, { 90, 20, 3 } });
    // The two points are 80 pixels apart and each carries a 3, so isolated discs would leave x =
    // 50 black. The probes after the loop lie 5 rows off the line, 8 columns before its start and
    // 7 past its end, where the paint must not reach.
    for (int x = 10; x < 90; ++x)
        EXPECT_EQ(masked->GetPixel32(x, 20), EditionRendering::kMaskColor) << x;
    EXPECT_EQ(masked->GetPixel32(50, 25), Engine::Color32({ 0, 0, 0, 255 }));
    EXPECT_EQ(masked->GetPixel32(2, 20), Engine::Color32({ 0, 0, 0, 255 }));
    EXPECT_EQ(masked->GetPixel32(97, 20), Engine::Color32({ 0, 0, 0, 255 }));
}
