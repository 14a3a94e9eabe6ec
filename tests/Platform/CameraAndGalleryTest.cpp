/*
 * Checks picture input and output: a camera that serves a still file, the choice of camera when no
 * video device exists, and a gallery that stores photos as JPEG files. A small generated picture
 * in a temporary folder feeds the camera tests, and the gallery test decodes its own output to
 * confirm it. Frames follow a fixed order of calls: a camera must be started before it yields one,
 * and a still picture yields one until it is played again.
 */
#include "Platform/Camera/DesktopCameras.h"
#include "Platform/Camera/FileCamera.h"
#include "Platform/Camera/V4l2Camera.h"
#include "Platform/Folders/TemporaryFolders.h"
#include "Platform/Gallery/PicturesGallery.h"
#include "Platform/Image/ImageDecoder.h"
#include "Platform/Jpeg/JpegEncoder.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

using namespace Platform;
namespace fs = std::filesystem;

namespace {

// A white JPEG picture with a red top-left corner.
fs::path WritePicture(const fs::path& file, int width = 64, int height = 48)
{
    // Four bytes for each pixel, all 255, which makes every pixel white and opaque.
    std::vector<uint8_t> rgba(size_t(width * height * 4), 255);
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) {
            // Rows are stored from the top, so pixel (x, y) starts at byte (y * width + x) * 4;
            // with a width of 64, pixel (2, 1) starts at 264.
            uint8_t* p = &rgba[size_t((y * width + x) * 4)];
            p[1] = p[2] = 0; // red in the top-left corner
        }
    auto jpeg = JpegEncoder::EncodeRgba(rgba, width, height, RowOrder::TopDown, 95);
    std::ofstream(file, std::ios::binary) << *jpeg;
    return file;
}

}

TEST(FileCameraTest, ShowsItsPictureOncePerStartUprightAndGrantsAccessOnlyWhenItReads)
{
    TemporaryFolders folders;
    FileCamera camera(WritePicture(folders.Root() / "page.jpg"));
    ASSERT_EQ(camera.Access(), AccessStatus::Authorised);
    const auto devices = camera.Devices();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].resolutions, (std::vector<CameraResolution> { { 64, 48 } }));
    EXPECT_FALSE(devices[0].isFocusPointSupported);

    CameraFrame frame;
    EXPECT_FALSE(camera.TakeFrame(frame)); // not started
    // The requested 1280 by 720 is not binding: the frame comes back in the picture's own 64 by
    // 48.
    ASSERT_TRUE(camera.Start(devices[0].name, { 1280, 720 }, 60));
    ASSERT_TRUE(camera.TakeFrame(frame));
    EXPECT_EQ(frame.width, 64);
    EXPECT_EQ(frame.height, 48);
    // JPEG is lossy, so the colours are tested against thresholds and not as exact values.
    EXPECT_GT(frame.rgba[0], 200); // top row first: the red corner
    EXPECT_LT(frame.rgba[1], 60);
    EXPECT_EQ(frame.rotationAngle, 0);
    EXPECT_FALSE(frame.verticallyMirrored);
    EXPECT_FALSE(camera.TakeFrame(frame)); // a still picture: once
    // Pausing and playing again makes the same picture available once more.
    camera.Pause();
    camera.Play();
    EXPECT_TRUE(camera.TakeFrame(frame));

    Tests::LogCapture log;
    // A missing file is reported through the access status, the empty device list and the failed
    // start, so callers need no separate check.
    FileCamera missing(folders.Root() / "none.jpg");
    EXPECT_EQ(missing.Access(), AccessStatus::Denied);
    EXPECT_TRUE(missing.Devices().empty());
    EXPECT_FALSE(missing.Start("none.jpg", { 1280, 720 }, 60));
}

TEST(DesktopCamerasTest, WithoutVideoDevicesThePictureServesElseNoFrameEver)
{
    // With a real device the result would depend on the machine, so the test is skipped.
    if (!V4l2Camera::FindDevices().empty())
        GTEST_SKIP() << "this machine has a video device";
    TemporaryFolders folders;
    Tests::LogCapture log;
    auto fromFile = DesktopCameras::Create(WritePicture(folders.Root() / "page.jpg").string());
    EXPECT_EQ(fromFile->Devices().size(), 1u);
    // Create still returns an object to call when there is nothing to show; it has no devices,
    // denies access and refuses to start.
    auto none = DesktopCameras::Create("");
    EXPECT_TRUE(none->Devices().empty());
    EXPECT_EQ(none->Access(), AccessStatus::Denied);
    CameraFrame frame;
    EXPECT_FALSE(none->Start("anything", { 1280, 720 }, 60));
    EXPECT_FALSE(none->TakeFrame(frame));
}

TEST(PicturesGalleryTest, SavesJpegsNamedByLocalTimeAndNeverOverwrites)
{
    TemporaryFolders folders;
    const fs::path folder = folders.Root() / "Pictures" / "Quilbo";
    std::tm when {};
    // The tm structure counts years from 1900 and months from 0, so 2 is March.
    when.tm_year = 2026 - 1900;
    when.tm_mon = 2;
    when.tm_mday = 14;
    when.tm_hour = 9;
    when.tm_min = 26;
    when.tm_sec = 53;
    // Lets mktime work out daylight saving. The gallery names files in local time, so the expected
    // name holds in whatever zone the test runs.
    when.tm_isdst = -1;
    const std::time_t now = std::mktime(&when);
    // The fixed clock puts both photos in the same second, which forces the second one to take the
    // "-2" suffix.
    PicturesGallery gallery(folder, "Quilbo", [now] { return now; });
    EXPECT_EQ(gallery.Access(), AccessStatus::Authorised); // the folder can be made
    AccessStatus answer = AccessStatus::NotDetermined;
    // The answer is read right after this call, so the callback has to run before RequestAccess
    // returns.
    gallery.RequestAccess([&](AccessStatus status) { answer = status; });
    EXPECT_EQ(answer, AccessStatus::Authorised);
    EXPECT_TRUE(fs::is_directory(folder));

    const std::vector<uint8_t> rgba(8 * 4 * 4, 128);
    auto first = gallery.SavePhoto(rgba, 8, 4, RowOrder::BottomUp);
    auto second = gallery.SavePhoto(rgba, 8, 4, RowOrder::BottomUp);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->filename(), "Quilbo_2026-03-14_09-26-53.jpg");
    EXPECT_EQ(second->filename(), "Quilbo_2026-03-14_09-26-53-2.jpg");
    auto decoded = ImageDecoder::DecodeFile(first->string(), RowOrder::TopDown);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded.Value().width, 8);

    // A folder that cannot be written refuses access and saves nothing.
    if (::geteuid() != 0) {
        // Root is not held back by permission bits, which is why this part runs only for other
        // users.
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_EQ(gallery.Access(), AccessStatus::Denied);
        // Restored so that the folder can be cleaned up and the refusal below is not caused by
        // permissions.
        fs::permissions(folder, fs::perms::owner_all);
    }
    Tests::LogCapture log;
    // 8 by 5 pixels need 160 bytes, but the buffer holds 128.
    EXPECT_FALSE(gallery.SavePhoto(rgba, 8, 5, RowOrder::BottomUp)); // the pixel count does not match
}
