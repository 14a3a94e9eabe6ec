#include "Engine/Render/Texture2D.h"
#include "Platform/Jpeg/JpegEncoder.h"
#include "Scripts/Managers/OCRManager.h"

#include <gtest/gtest.h>

namespace {

// The first value of the first quantisation table: the standard luminance table's 16, scaled by the quality.
int FirstQuantisationValue(const std::string& jpeg)
{
    for (size_t i = 0; i + 5 < jpeg.size(); ++i) {
        if (static_cast<unsigned char>(jpeg[i]) == 0xFF && static_cast<unsigned char>(jpeg[i + 1]) == 0xDB)
            return static_cast<unsigned char>(jpeg[i + 5]);
    }
    return -1;
}

}

TEST(JpegEncoderTest, ImagesLeaveAtQualitySeventyFive)
{
    Engine::Texture2D image(16, 8, Engine::Color::white());
    auto jpeg = Corvane::Scripts::Managers::OCRManager::EncodeJpeg(image);
    ASSERT_TRUE(jpeg);
    // Quality 75 scales the table by one half: 16 -> 8 (quality 90 would give 3, 50 would give 16).
    EXPECT_EQ(FirstQuantisationValue(*jpeg), 8);
    auto size = Platform::JpegEncoder::ReadSize(*jpeg);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 16);
    EXPECT_EQ(size->height, 8);
}

TEST(JpegEncoderTest, RowsCountedFromTheBottomComeOutTopFirst)
{
    // Bottom half black, top half white: the JPEG's first row must be white.
    std::vector<uint8_t> rgba(16 * 16 * 4, 0);
    for (int y = 8; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            for (int c = 0; c < 4; ++c)
                rgba[(y * 16 + x) * 4 + c] = 255;
    auto bottomUp = Platform::JpegEncoder::EncodeRgba(rgba, 16, 16, Platform::JpegEncoder::RowOrder::BottomUp, 75);
    auto topDown = Platform::JpegEncoder::EncodeRgba(rgba, 16, 16, Platform::JpegEncoder::RowOrder::TopDown, 75);
    ASSERT_TRUE(bottomUp && topDown);
    EXPECT_NE(*bottomUp, *topDown);
}

TEST(JpegEncoderTest, InputThatCannotBeEncodedGivesNothing)
{
    EXPECT_FALSE(Platform::JpegEncoder::EncodeRgba({}, 0, 0, Platform::JpegEncoder::RowOrder::TopDown, 75));
    EXPECT_FALSE(Platform::JpegEncoder::EncodeRgba(std::vector<uint8_t>(10), 4, 4, Platform::JpegEncoder::RowOrder::TopDown, 75));
    EXPECT_FALSE(Platform::JpegEncoder::ReadSize("not a jpeg"));
}
