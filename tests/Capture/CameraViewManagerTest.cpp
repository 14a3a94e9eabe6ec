/*
 * Tests the camera preview of the capture page: which camera and size it picks, how it fits and
 * zooms the frames, and when a touch sets the focus point. The choices are static functions,
 * checked with plain tables. The rest runs the page through the fixture, with a fake camera that
 * records starts, stops and focus points; each driver step lets the page react before the next
 * check. Touches are given on a 540 x 960 screen, while the page measures 1080 x 1920.
 */
#include "Capture/CaptureFixture.h"

#include "Scripts/Managers/CameraViewManager.h"

using namespace Tests;
using Corvane::Scripts::Managers::CameraViewManager;
using Platform::CameraDevice;
using Platform::CameraFacing;
using Platform::CameraResolution;

namespace {

CameraDevice Device(const char* name, CameraFacing facing, std::vector<CameraResolution> sizes = {})
{
    return { name, facing, std::move(sizes), false };
}

struct CameraViewTest : CaptureFixture {
    CameraViewManager* Preview() const { return Find("Screen_Capture/CameraView")->GetComponent<CameraViewManager>(); }
    // The page shown with frames of `width` x `height` coming.
    void ShowWithFrame(int width, int height)
    {
        // The frame is queued before the page opens, so the preview has a size to fit by the time
        // the step is over.
        camera->frames.push_back(Frame(width, height));
        ShowCapturePage();
        driver->Step();
    }
    void Pinch(float scale)
    {
        // The gesture only starts here and is played out over the following steps, so the zoom can
        // be checked once Pinch returns.
        ui->input().StartPinch({ 270, 500 }, scale);
        driver->Step(4); // down, moved, still, lifted
    }
};

}

TEST(CameraChoiceTest, TheFirstCameraNotFacingTheReaderAndTheFirstOfItsWidestSizes)
{
    struct Case {
        const char* what;
        std::vector<CameraDevice> devices;
        std::optional<std::string> device;
    };
    // An empty list gives no device at all. If every camera faces the reader, the last one is
    // taken rather than none.
    const Case devices[] = {
        { "no camera", {}, std::nullopt },
        { "front, back, external", { Device("front", CameraFacing::Front), Device("back", CameraFacing::Back), Device("usb", CameraFacing::External) }, "back" },
        { "an external one counts as not front", { Device("front", CameraFacing::Front), Device("usb", CameraFacing::External) }, "usb" },
        { "all front: the last", { Device("front 1", CameraFacing::Front), Device("front 2", CameraFacing::Front) }, "front 2" },
    };
    for (const auto& c : devices) {
        SCOPED_TRACE(c.what);
        auto chosen = CameraViewManager::ChooseDevice(c.devices);
        // Stops here if only one side has a value, so the expected name is never read from an
        // empty optional.
        ASSERT_EQ(chosen.has_value(), c.device.has_value());
        if (chosen)
            EXPECT_EQ(chosen->name, *c.device);
    }

    struct Sizes {
        const char* what;
        std::vector<CameraResolution> listed;
        Engine::Vector2 expected;
    };
    // Only the width is compared: 1920 x 1080 wins over the taller 1920 x 1440 because it is
    // listed first. An empty list falls back to 1280 x 720.
    const Sizes sizes[] = {
        { "none listed", {}, { 1280, 720 } },
        { "first of the widest", { { 1280, 720 }, { 1920, 1080 }, { 1920, 1440 } }, { 1920, 1080 } },
        { "widest later", { { 640, 480 }, { 3264, 2448 }, { 1920, 1080 } }, { 3264, 2448 } },
        { "one small size", { { 320, 240 } }, { 320, 240 } },
    };
    for (const auto& c : sizes) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CameraViewManager::ChooseResolution(Device("cam", CameraFacing::Back, c.listed)), c.expected);
    }
}

TEST_F(CameraViewTest, ThePageStartsTheChosenCameraAndFitsItsFramesInThePage)
{
    camera->devices = { Device("selfie", CameraFacing::Front, { { 320, 240 } }),
        Device("main", CameraFacing::Back, { { 1920, 1080 }, { 1920, 1440 } }) };
    ShowWithFrame(640, 480);
    ASSERT_FALSE(camera->started.empty());
    EXPECT_EQ(camera->started.back().device, "main");
    EXPECT_EQ(camera->started.back().size, (CameraResolution { 1920, 1080 }));
    EXPECT_EQ(camera->started.back().framesPerSecond, 60);
    // Upright 640 x 480 frames in the 1080 x 1920 page: the width decides.
    auto* preview = Preview();
    // The width asks for 1080 / 640 = 1.6875 and the height for 1920 / 480 = 4. The smaller factor
    // keeps the whole frame in the page, and 480 x 1.6875 gives the height of 810.
    EXPECT_FLOAT_EQ(preview->minZoomFactor, 1080.0f / 640.0f);
    EXPECT_FLOAT_EQ(preview->zoomFactor, preview->minZoomFactor);
    EXPECT_EQ(preview->rectTransform->sizeDelta(), Engine::Vector2(1080, 810));

    // The result page switches the capture page off as it opens, which stops the camera.
    const int stopsBefore = camera->stops;
    PageRouter::instance->LaunchScreen("Screen_Resultat", "");
    driver->Step();
    EXPECT_FALSE(capturePage->activeSelf());
    EXPECT_GT(camera->stops, stopsBefore);
    // Under the result page (as under the loader opened from it) the camera is paused; hiding the page stops it.
    camera->frames.push_back(Frame(640, 480));
    capturePage->SetActive(true);
    driver->Step(2);
    EXPECT_FALSE(camera->IsPlaying());
    // Counted again here, so that only the stop caused by hiding the page can satisfy the last
    // check.
    const int stops = camera->stops;
    capturePage->SetActive(false);
    EXPECT_GT(camera->stops, stops);
}

TEST_F(CameraViewTest, APinchZoomsOnlyStrictlyWithinItsBoundsAndTheZoomIsClampedEveryFrame)
{
    ShowWithFrame(640, 480);
    auto* preview = Preview();
    const float fit = preview->minZoomFactor;
    // The fit is 1.6875, so this pinch leads to about 2.53. From there twice as much would be
    // 5.06, over the limit of 4, and half as much 1.27, under the fit.
    Pinch(1.5f);
    EXPECT_NEAR(preview->zoomFactor, fit * 1.5f, 1e-3f);
    Pinch(2.0f); // past 4: ignored
    EXPECT_NEAR(preview->zoomFactor, fit * 1.5f, 1e-3f);
    Pinch(0.5f); // below the fit: ignored
    EXPECT_NEAR(preview->zoomFactor, fit * 1.5f, 1e-3f);
    EXPECT_NEAR(preview->rectTransform->sizeDelta().x, 640 * fit * 1.5f, 0.5f);

    // Written straight to the field, past the bounds check of the pinch, so only the clamp done
    // each frame can bring it back. An outside pinch is dropped, whereas an outside value is moved
    // to the nearest bound.
    preview->zoomFactor = 9;
    driver->Step();
    EXPECT_FLOAT_EQ(preview->zoomFactor, 4);
    preview->zoomFactor = 0.1f;
    driver->Step();
    EXPECT_FLOAT_EQ(preview->zoomFactor, fit);
}

TEST_F(CameraViewTest, ATouchSetsTheFocusPointOnlyAbove600PixelsAndOnlyWhereTheDeviceTakesOne)
{
    ShowWithFrame(640, 480);
    TapAt({ 270, 700 });
    ASSERT_EQ(camera->focusPoints.size(), 1u);
    // The point is handed over as a fraction of the screen: 270 of 540 across and 700 of 960 up.
    EXPECT_FLOAT_EQ(camera->focusPoints[0].first, 270.0f / 540.0f);
    EXPECT_FLOAT_EQ(camera->focusPoints[0].second, 700.0f / 960.0f);
    // Exactly 600 does not count, so the number of points stays at 1. The next touch, at 601, is
    // the first that does.
    TapAt({ 270, 600 });
    EXPECT_EQ(camera->focusPoints.size(), 1u);
    TapAt({ 270, 601 });
    EXPECT_EQ(camera->focusPoints.size(), 2u);

    // Another page over the capture page takes the touches.
    PageRouter::instance->LaunchScreen("Screen_App_Menu", "");
    driver->Step();
    TapAt({ 270, 700 });
    EXPECT_EQ(camera->focusPoints.size(), 2u);

    camera->devices[0].isFocusPointSupported = false;
    PageRouter::instance->LaunchScreen("Screen_Capture", "");
    // Hiding the page and showing it again starts the camera anew, now with a device that takes no
    // focus point.
    capturePage->SetActive(false);
    camera->frames.push_back(Frame(640, 480));
    ShowCapturePage();
    driver->Step();
    TapAt({ 270, 700 });
    // The same touch set a point at the start of the test, so the unchanged count comes from the
    // device setting and not from the place touched.
    EXPECT_EQ(camera->focusPoints.size(), 2u);
}
