// Pictures from outside: turned upright by their EXIF orientation (PNG too), refused when damaged or when they
// declare more than 50 megapixels, before any pixel memory is taken.

#include "Engine/Render/Texture2D.h"
#include "Import/ImportFixtures.h"
#include "Platform/Folders/TemporaryFolders.h"
#include "Platform/Image/ImageDecoder.h"
#include "Scripts/Tools/Service/UserPermission.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using Corvane::Scripts::Tools::Service::UserPermission;
using namespace Tests::Import;

bool Red(const Engine::Texture2D& image, int x, int y)
{
    const auto p = image.GetPixel32(x, y);
    return p.r > 200 && p.g < 60 && p.b < 60;
}

}

TEST(ImportedImageTest, APngWithAnExifTurnComesOutUpright)
{
    Platform::TemporaryFolders folders("quilbo-image");
    struct Case {
        int orientation;
        int width, height;
        // Where the stored left column ends up, rows counted from the bottom.
        bool redLeftColumn, redTopRow;
    };
    // 6: the stored picture is shown turned a quarter clockwise, so its left column becomes the top row.
    for (const Case c : { Case { 1, 40, 20, true, false }, Case { 6, 20, 40, false, true } }) {
        SCOPED_TRACE(c.orientation);
        const auto file = folders.Root() / "turned.png";
        WriteBytes(file, PngWithOrientation(40, 20, c.orientation));
        auto image = UserPermission::LoadImportedImage(file.string(), "Test picture");
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width(), c.width);
        EXPECT_EQ(image->height(), c.height);
        EXPECT_EQ(Red(*image, 0, c.height / 2), c.redLeftColumn);
        EXPECT_EQ(Red(*image, c.width / 2, c.height - 1), c.redTopRow);
    }
}

TEST(ImportedImageTest, DamagedOrHugePicturesAreRefusedWithAMessage)
{
    Platform::TemporaryFolders folders("quilbo-image");
    const std::string jpeg = JpegWithRedLeftColumn(400, 300);
    struct Case {
        const char* name;
        std::string bytes;
        const char* said;
    };
    const Case cases[] = {
        { "truncated.jpg", jpeg.substr(0, jpeg.size() / 2), "damaged" },
        { "huge.png", PngDeclaring(10000, 5001), "50000000" },
        { "notes.txt", "just some words", "neither a PNG nor a JPEG" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = folders.Root() / c.name;
        WriteBytes(file, c.bytes);
        Tests::LogCapture log;
        EXPECT_FALSE(UserPermission::LoadImportedImage(file.string(), "Test picture"));
        EXPECT_TRUE(log.Contains(c.said)) << (log.Lines().empty() ? std::string("no log line") : log.Lines().back());
    }
    // Exactly 50 megapixels is the largest accepted size: the refusal above is the ceiling, not the header.
    const std::string largest = PngDeclaring(10000, 5000);
    auto decoded = Platform::ImageDecoder::Decode(std::span(reinterpret_cast<const uint8_t*>(largest.data()), largest.size()),
        Platform::RowOrder::BottomUp, UserPermission::kMaxImportPixels);
    ASSERT_FALSE(decoded);
    EXPECT_EQ(decoded.Error().find("50000000"), std::string::npos) << decoded.Error();
}
