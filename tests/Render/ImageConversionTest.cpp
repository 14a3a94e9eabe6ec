/*
 * Encodes small pictures, decodes them again and compares single pixels with the colours put in.
 * The JPEG test gives one stored picture eight Exif orientations and expects it upright each time.
 * The PNG test writes a file, loads it by two routes, then cuts it short and expects both to fail.
 * The fixtures describe rows from the top while GetPixel32 counts from the bottom, so expected
 * rows are turned over.
 */
#include "Platform/ImageFixtures.h"

#include "Engine/Render/ImageConversion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using Engine::Color32;
using Engine::ImageConversion;
using Engine::Texture2D;

namespace {

// Stored 32 x 16, rows from the top: red top-left, green top-right, blue bottom-left, white bottom-right.
Tests::Rgba Quadrants(int x, int y)
{
    if (y < 8)
        return x < 16 ? Tests::Rgba { 255, 0, 0, 255 } : Tests::Rgba { 0, 255, 0, 255 };
    return x < 16 ? Tests::Rgba { 0, 0, 255, 255 } : Tests::Rgba { 255, 255, 255, 255 };
}

const Color32 R { 255, 0, 0, 255 }, G { 0, 255, 0, 255 }, B { 0, 0, 255, 255 }, W { 255, 255, 255, 255 };

// JPEG is lossy, so a channel may be off by up to 40: 215 passes for 255, 214 does not. The four
// quadrant colours differ by 255 in at least one channel, so the tolerance can't mix them up.
// Alpha must match exactly.
bool Near(Color32 a, Color32 b)
{
    auto close = [](int u, int v) { return std::abs(u - v) <= 40; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && a.a == b.a;
}

std::string Describe(Color32 c)
{
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a) + ")";
}

}

TEST(ImageConversionTest, JpegOrientationsComeOutUprightWithRowsFromTheBottom)
{
    struct Case {
        int orientation;
        int width, height;
        Color32 topLeft, topRight, bottomLeft, bottomRight;
    };
    // Orientation 6 traced: 32 x 16 becomes 16 x 32, the blue stored bottom-left lands top-left
    // and the red stored top-left lands top-right.
    const Case cases[] = {
        { 1, 32, 16, R, G, B, W }, // as stored
        { 2, 32, 16, G, R, W, B }, // mirrored left to right
        { 3, 32, 16, W, B, G, R }, // half a turn
        { 4, 32, 16, B, W, R, G }, // mirrored top to bottom
        { 5, 16, 32, R, B, G, W }, // mirrored along the main diagonal
        { 6, 16, 32, B, R, W, G }, // stored a quarter turn anticlockwise: turned clockwise
        { 7, 16, 32, W, G, B, R }, // mirrored along the other diagonal
        { 8, 16, 32, G, W, R, B }, // turned anticlockwise
    };
    const auto jpeg = Tests::EncodeJpeg(Tests::MakeRgba(32, 16, Quadrants), 32, 16);
    ASSERT_FALSE(jpeg.empty());
    for (const auto& c : cases) {
        const auto file = Tests::WithExif(jpeg, { Tests::ExifEntry { .value = uint32_t(c.orientation) } });
        auto loaded = ImageConversion::LoadImage(file);
        ASSERT_TRUE(loaded) << loaded.Error();
        const Texture2D& t = *loaded.Value();
        ASSERT_EQ(t.width(), c.width) << "orientation " << c.orientation;
        ASSERT_EQ(t.height(), c.height) << "orientation " << c.orientation;
        // Samples lie two pixels in from each edge, away from the quadrant borders where JPEG
        // blurs: for 32 x 16, right is 29 and top is 13.
        const int right = t.width() - 3, top = t.height() - 3; // rows from the bottom: the top row is height - 1
        EXPECT_PRED2(Near, t.GetPixel32(2, top), c.topLeft) << c.orientation << " top-left " << Describe(t.GetPixel32(2, top));
        EXPECT_PRED2(Near, t.GetPixel32(right, top), c.topRight) << c.orientation << " top-right";
        EXPECT_PRED2(Near, t.GetPixel32(2, 2), c.bottomLeft) << c.orientation << " bottom-left";
        EXPECT_PRED2(Near, t.GetPixel32(right, 2), c.bottomRight) << c.orientation << " bottom-right";
    }
}

TEST(ImageConversionTest, PngFileGivesExactPixelsWithRowsFromTheBottom)
{
    // Rows from the top: a half-transparent pixel over a green one.
    const auto png = Tests::EncodePng({ 10, 20, 30, 128, 0, 255, 0, 255 }, 1, 2, PNG_FORMAT_RGBA);
    const auto path = std::filesystem::temp_directory_path() / ("quilbo-decode-" + std::to_string(::getpid()) + ".png");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    auto loaded = ImageConversion::LoadImageFile(path.string());
    ASSERT_TRUE(loaded) << loaded.Error();
    EXPECT_EQ(loaded.Value()->GetPixel32(0, 0), G);
    // Colour must come back as stored, not multiplied by alpha, which would make it about 5, 10,
    // 15.
    EXPECT_EQ(loaded.Value()->GetPixel32(0, 1), (Color32 { 10, 20, 30, 128 }));
    auto viaLoadPng = Texture2D::LoadPNG(path.string());
    ASSERT_TRUE(viaLoadPng);
    EXPECT_EQ(viaLoadPng->GetPixel32(0, 1), (Color32 { 10, 20, 30, 128 }));

    // Opening the file again truncates it, so just the first half of the PNG is left.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size() / 2));
    auto damaged = ImageConversion::LoadImageFile(path.string());
    ASSERT_FALSE(damaged);
    EXPECT_NE(damaged.Error().find(path.string()), std::string::npos);
    EXPECT_EQ(Texture2D::LoadPNG(path.string()), nullptr);
    std::filesystem::remove(path);
}
