/*
 * Feeds the image decoder small pictures encoded in memory, first intact and then with false
 * sizes, cuts and altered bytes, and checks the pixels or the error that comes back. Decoding
 * yields either an RGBA picture, four bytes per pixel in the row order asked for, or an error with
 * a message. The last test covers the EXIF orientation reader, which reports no errors and falls
 * back to 1, upright, for anything it cannot use.
 */
#include "Platform/ImageFixtures.h"

#include "Platform/Image/ExifOrientation.h"
#include "Platform/Image/ImageDecoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

using Platform::ExifOrientation;
using Platform::ImageDecoder;
using Platform::RowOrder;

namespace {

// Left half red, right half blue; rows from the top.
Tests::Rgba Halves(int x, int) { return x < 8 ? Tests::Rgba { 255, 0, 0, 255 } : Tests::Rgba { 0, 0, 255, 255 }; }

// The width of 16 matches Halves, which changes colour at x = 8.
std::vector<uint8_t> SmallJpeg() { return Tests::EncodeJpeg(Tests::MakeRgba(16, 8, Halves), 16, 8); }
std::vector<uint8_t> SmallPng() { return Tests::EncodePng(Tests::MakeRgba(16, 8, Halves), 16, 8, PNG_FORMAT_RGBA); }

}

TEST(ImageDecoderTest, PngKeepsExactColoursAndAlphaInEitherRowOrder)
{
    // Top row: opaque red, half-transparent dark blue; bottom row: transparent, then grey.
    const std::vector<uint8_t> pixels { 255, 0, 0, 255, 10, 20, 30, 128, 0, 0, 0, 0, 90, 90, 90, 255 };
    const auto png = Tests::EncodePng(pixels, 2, 2, PNG_FORMAT_RGBA);
    ASSERT_FALSE(png.empty());
    auto topDown = ImageDecoder::Decode(png, RowOrder::TopDown);
    ASSERT_TRUE(topDown) << topDown.Error();
    EXPECT_EQ(topDown.Value().width, 2);
    EXPECT_EQ(topDown.Value().rgba, pixels);
    auto bottomUp = ImageDecoder::Decode(png, RowOrder::BottomUp);
    ASSERT_TRUE(bottomUp);
    // A row is 2 pixels of 4 bytes, so the first 8 bytes of the bottom-up picture must be the last
    // 8 of the source.
    EXPECT_EQ(std::vector<uint8_t>(bottomUp.Value().rgba.begin(), bottomUp.Value().rgba.begin() + 8),
        std::vector<uint8_t>(pixels.begin() + 8, pixels.end()));
}

TEST(ImageDecoderTest, GreyPngBecomesOpaqueRgba)
{
    const auto png = Tests::EncodePng({ 0, 77, 200, 255 }, 4, 1, PNG_FORMAT_GRAY);
    auto decoded = ImageDecoder::Decode(png, RowOrder::TopDown);
    ASSERT_TRUE(decoded) << decoded.Error();
    const auto& rgba = decoded.Value().rgba;
    ASSERT_EQ(rgba.size(), 16u);
    // Bytes 4 to 7 are the second pixel: the grey value 77 is repeated for red, green and blue,
    // and alpha is filled in as 255.
    EXPECT_EQ((std::vector<uint8_t>(rgba.begin() + 4, rgba.begin() + 8)), (std::vector<uint8_t> { 77, 77, 77, 255 }));
}

TEST(ImageDecoderTest, JpegDecodesNearItsColours)
{
    auto decoded = ImageDecoder::Decode(SmallJpeg(), RowOrder::TopDown);
    ASSERT_TRUE(decoded) << decoded.Error();
    const auto& image = decoded.Value();
    ASSERT_EQ(image.width, 16);
    ASSERT_EQ(image.height, 8);
    // Pixel (2, 4) starts at byte (4 * 16 + 2) * 4 = 264. Both samples lie away from the colour
    // edge at x = 8, where JPEG loss is strongest, and the limits below leave room for the rest.
    const uint8_t* left = &image.rgba[(4 * 16 + 2) * 4];
    const uint8_t* right = &image.rgba[(4 * 16 + 13) * 4];
    EXPECT_GT(left[0], 230);
    EXPECT_LT(left[2], 25);
    EXPECT_LT(right[0], 25);
    EXPECT_GT(right[2], 230);
    EXPECT_EQ(right[3], 255);
}

TEST(ImageDecoderTest, AbsurdDeclaredSizesAreRefusedBeforeDecoding)
{
    // 60000 x 60000 would need 14.4 billion bytes, more than 32 bits can count. 20000 x 8 needs
    // only 640,000, so it has to be refused for the length of one side and not for its area.
    const std::pair<uint32_t, uint32_t> sizes[] = { { 60000, 60000 }, { 20000, 8 }, { 8, 20000 }, { 16000, 16000 } };
    for (auto [w, h] : sizes) {
        auto png = SmallPng();
        Tests::DeclarePngSize(png, w, h);
        auto decodedPng = ImageDecoder::Decode(png, RowOrder::TopDown);
        ASSERT_FALSE(decodedPng) << w << "x" << h;
        // The word "declares" shows that the stated size was the reason; the pixel data is also
        // too short for it, and a decoder that went on would fail with some other message.
        EXPECT_NE(decodedPng.Error().find("declares"), std::string::npos) << decodedPng.Error();

        auto jpeg = SmallJpeg();
        Tests::DeclareJpegSize(jpeg, w, h);
        auto decodedJpeg = ImageDecoder::Decode(jpeg, RowOrder::TopDown);
        ASSERT_FALSE(decodedJpeg) << w << "x" << h;
        EXPECT_NE(decodedJpeg.Error().find("declares"), std::string::npos) << decodedJpeg.Error();
    }
}

TEST(ImageDecoderTest, TruncatedFilesFailWithAMessage)
{
    for (const auto& [name, file] : { std::pair { "PNG", SmallPng() }, std::pair { "JPEG", SmallJpeg() } }) {
        // Keeps `file.size() - 20` below from wrapping around, which it would do for the empty
        // vector a failed encoding returns.
        ASSERT_GT(file.size(), 40u);
        // The lengths cut inside the signature, just after it, in the middle and near the end. For
        // the PNG, 20 bytes take away the 12-byte IEND chunk and the last 8 bytes of the chunk
        // before it.
        for (size_t length : { size_t(0), size_t(1), size_t(3), size_t(12), file.size() / 2, file.size() - 20 }) {
            const std::vector<uint8_t> cut(file.begin(), file.begin() + length);
            auto decoded = ImageDecoder::Decode(cut, RowOrder::TopDown);
            EXPECT_FALSE(decoded) << name << " cut to " << length << " bytes";
            if (!decoded) {
                EXPECT_FALSE(decoded.Error().empty());
            }
        }
    }
}

TEST(ImageDecoderTest, RandomAndDamagedBytesNeverCrash)
{
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(20261227);
    // Two of the three beginnings are the PNG and JPEG signatures, which carry the random bytes
    // past the format check and into each decoder.
    const std::vector<uint8_t> prefixes[] = { {}, { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' }, { 0xFF, 0xD8, 0xFF } };
    for (int i = 0; i < 60; ++i) {
        std::vector<uint8_t> bytes = prefixes[i % 3];
        const size_t extra = random() % 3000;
        for (size_t k = 0; k < extra; ++k)
            bytes.push_back(uint8_t(random()));
        EXPECT_FALSE(ImageDecoder::Decode(bytes, RowOrder::BottomUp)) << "random file " << i;
    }
    // One byte changed at a time, all through valid files: a picture of the right size, or an error.
    for (const auto& file : { SmallPng(), SmallJpeg() }) {
        for (size_t at = 0; at < file.size(); at += 3) {
            auto damaged = file;
            // XOR with a non-zero value changes the byte whatever it was, and each round starts
            // from an undamaged copy.
            damaged[at] ^= 0x5A;
            auto decoded = ImageDecoder::Decode(damaged, RowOrder::TopDown);
            if (decoded) {
                // Some changes leave a readable file with another size, so the buffer is measured
                // against the decoded width and height. The cast makes the product a size_t before
                // it can overflow an int.
                EXPECT_EQ(decoded.Value().rgba.size(), size_t(decoded.Value().width) * decoded.Value().height * 4);
            }
        }
    }
}

TEST(ImageDecoderTest, MissingFilesAndOtherFormatsAreErrors)
{
    auto missing = ImageDecoder::DecodeFile("/nonexistent/quilbo-picture.png", RowOrder::TopDown);
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.Error().find("/nonexistent/quilbo-picture.png"), std::string::npos);
    EXPECT_FALSE(ImageDecoder::DecodeFile(std::filesystem::temp_directory_path().string(), RowOrder::TopDown)); // a folder
    const std::string gif = "GIF89a....";
    EXPECT_FALSE(ImageDecoder::Decode(std::span(reinterpret_cast<const uint8_t*>(gif.data()), gif.size()), RowOrder::TopDown));
}

TEST(ExifOrientationTest, ReadsTheTagAndFallsBackToUprightOnDamage)
{
    using Tests::ExifEntry;
    const auto jpeg = SmallJpeg();
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        int expected;
    };
    // Orientations run from 1 to 8 and are stored as SHORT, type 3, so 9 and type 4 both fall back
    // to 1. The offset 0xFFFFFFF0 would wrap in 32-bit arithmetic: adding 16 gives 0, which looks
    // like a place inside the file.
    const Case cases[] = {
        { "no EXIF", jpeg, 1 },
        { "big-endian 6", Tests::WithExif(jpeg, { ExifEntry { .value = 6 } }), 6 },
        { "little-endian 8", Tests::WithExif(jpeg, { ExifEntry { .value = 8 } }, false), 8 },
        { "after other tags", Tests::WithExif(jpeg, { ExifEntry { .tag = 0x010F, .type = 2, .count = 4 }, ExifEntry { .value = 3 } }), 3 },
        { "out of range", Tests::WithExif(jpeg, { ExifEntry { .value = 9 } }), 1 },
        { "wrong type", Tests::WithExif(jpeg, { ExifEntry { .type = 4, .value = 6 } }), 1 },
        { "IFD past the end", Tests::WithExif(jpeg, { ExifEntry { .value = 6 } }, true, 0xFFFFFFF0u), 1 },
        { "not a JPEG", { 1, 2, 3, 4, 5 }, 1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExifOrientation::Read(c.file), c.expected) << c.name;

    // An entry count larger than the segment (the tag is not among the real entries), and a segment length past
    // the end of the file.
    auto huge = Tests::WithExif(jpeg, { ExifEntry { .tag = 0x010F, .type = 2, .count = 4 } });
    // 2 bytes of start marker, 10 of segment header and 8 of TIFF header lead to the entry count.
    // At 12 bytes each, 65535 entries would take 786,420 bytes.
    Tests::Put16(huge, 2 + 10 + 8, 0xFFFF);
    EXPECT_EQ(ExifOrientation::Read(huge), 1);
    auto longSegment = Tests::WithExif(jpeg, { ExifEntry { .value = 6 } });
    // The segment length follows the start marker and the APP1 marker, two bytes each.
    Tests::Put16(longSegment, 4, 0xFFF0);
    // The real segment ends at byte 38, so the tag with its 6 is still within these 60 bytes; the
    // answer is 1 because the stated length runs past the end.
    EXPECT_EQ(ExifOrientation::Read(std::span(longSegment).first(60)), 1);
}
