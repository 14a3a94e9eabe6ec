/*
 * Puts memory doubles for the camera and gallery under the app, builds its whole page canvas and
 * moves it on one frame at a time with the driver inherited from RecognitionFixture. SetUp hands
 * the doubles to PlatformServices but keeps raw pointers, so a test scripts devices and access
 * answers on the very objects the app talks to. A tap goes from a page path to the centre of its
 * rectangle, then through Mouse into the window as events that the next steps deliver to the UI.
 * Two counters on the processing and loading pages let a test tell how often a launch happened.
 */
#pragma once
// The app's pages over the recognition road, with the camera and gallery doubles and a headless window whose
// events become touches: the capture page shown as the app shows it.

#include "Recognition/RecognitionFixture.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UISystem.h"
#include "Platform/Camera/MemoryCamera.h"
#include "Platform/Gallery/MemoryGallery.h"
#include "Platform/Window/HeadlessWindow.h"
#include "Scene/PagesLayout.h"
#include "Scripts/Screens/ScreenCaptureManager.h"
#include "Scripts/Screens/ScreenImageEditionManager.h"
#include "Scripts/Tools/Network/NetworkReachabilityManager.h"
#include "Scripts/Tools/Router/PageRouter.h"
#include "Scripts/Tools/Service/UserPermission.h"

#include <memory>

namespace Tests {

namespace Screens = Corvane::Scripts::Screens;
using Corvane::Scripts::Tools::Router::PageRouter;
using Corvane::Scripts::Tools::Service::UserPermission;

// Counts the showings of the page it sits on.
class ShowCounter final : public Engine::Component {
public:
    // Runs on for the whole test and is not reset between launches, so tests note the value first
    // and compare the difference.
    int shown = 0;

protected:
    void OnEnable() override { ++shown; }
};

class CaptureFixture : public RecognitionFixture {
protected:
    void SetUp() override
    {
        RecognitionFixture::SetUp();
        auto ownedCamera = std::make_unique<Platform::MemoryCamera>();
        // Taken before the move below, which passes ownership to PlatformServices; the pointer is
        // good only while that service stays installed.
        camera = ownedCamera.get();
        camera->devices = { { "Back camera", Platform::CameraFacing::Back, { { 640, 480 } }, true } };
        Platform::PlatformServices::SetCamera(std::move(ownedCamera));
        auto ownedGallery = std::make_unique<Platform::MemoryGallery>();
        gallery = ownedGallery.get();
        Platform::PlatformServices::SetGallery(std::move(ownedGallery));
        // Asked once the doubles are in place, so that the state UserPermission keeps comes from
        // them.
        UserPermission::GetCameraPermission();
        UserPermission::GetGalleryPermission();
        window = std::make_unique<Platform::HeadlessWindow>(540, 960);
        ui = std::make_unique<Engine::UI::UISystem>(driver->runtime(), *window);
        // Both flags are stored before the canvas is built, so that a page reading them as it
        // starts finds these values.
        store->EditAppData("isFirstTimeOnApp", false);
        store->EditAppData("hasAcceptedCGU", true);
        canvas = Scene::BuildPagesLayout();
        Engine::GameObject::Create("NetworkReachability")->AddComponent<Corvane::Scripts::Tools::Network::NetworkReachabilityManager>();
        capturePage = canvas->FindChild("Screen_Capture");
        capture = capturePage->GetComponent<Screens::ScreenCaptureManager>();
        processingShows = canvas->FindChild("Screen_CaptureProcessing")->AddComponent<ShowCounter>();
        // Each launch of the processing page shows the loader first, even when the page is on already.
        loaderShows = canvas->FindChild("Screen_Capture_Loading")->AddComponent<ShowCounter>();
        driver->Step();
    }

    void TearDown() override
    {
        // The UI system was built over the driver's runtime and the window, so it has to go before
        // the base teardown and before the window.
        ui.reset();
        RecognitionFixture::TearDown();
        window.reset();
    }

    void ShowCapturePage()
    {
        PageRouter::instance->LaunchScreen("Screen_Capture", "");
        driver->Step();
    }

    // A camera frame of `width` x `height`, one colour, top row first.
    static Platform::CameraFrame Frame(int width, int height, uint8_t red = 200, uint8_t green = 90, uint8_t blue = 40)
    {
        Platform::CameraFrame frame;
        frame.width = width;
        frame.height = height;
        // Filling with 255 makes alpha opaque at once; the loop then overwrites only the three
        // colour bytes of each pixel.
        frame.rgba.assign(size_t(width) * size_t(height) * 4, 255);
        for (size_t i = 0; i < frame.rgba.size(); i += 4) {
            frame.rgba[i] = red;
            frame.rgba[i + 1] = green;
            frame.rgba[i + 2] = blue;
        }
        return frame;
    }

    Engine::GameObject* Find(const std::string& path) const { return canvas->FindChild(path); }
    Engine::UI::Button* ButtonAt(const std::string& path) const { return Find(path)->GetComponent<Engine::UI::Button>(); }

    void Mouse(Platform::WindowEvent::Type type, Engine::Vector2 screen)
    {
        Platform::WindowEvent e;
        e.type = type;
        e.button = 1;
        e.x = int(screen.x);
        // Screen points count y up from the bottom, window events count it down from the top: in a
        // window 960 high, y 0 becomes row 959.
        e.y = window->Height() - 1 - int(screen.y);
        window->Inject(e);
    }
    // A tap at a screen point (y up), a frame down and a frame up.
    void TapAt(Engine::Vector2 screen)
    {
        Mouse(Platform::WindowEvent::Type::MouseMove, screen);
        Mouse(Platform::WindowEvent::Type::MouseDown, screen);
        driver->Step();
        Mouse(Platform::WindowEvent::Type::MouseUp, screen);
        driver->Step();
    }
    void Tap(const std::string& path)
    {
        auto* rect = Engine::UI::RectTransform::Of(Find(path));
        // A failed ASSERT leaves only this helper, so a hidden target records a failure and gets
        // no touch, while the calling test runs on.
        ASSERT_TRUE(rect && rect->gameObject()->activeInHierarchy()) << path;
        TapAt(rect->TransformPoint(rect->rect().center()));
    }

    Platform::MemoryCamera* camera = nullptr;
    Platform::MemoryGallery* gallery = nullptr;
    std::unique_ptr<Platform::HeadlessWindow> window;
    std::unique_ptr<Engine::UI::UISystem> ui;
    Engine::GameObject* canvas = nullptr;
    Engine::GameObject* capturePage = nullptr;
    Screens::ScreenCaptureManager* capture = nullptr;
    ShowCounter* processingShows = nullptr;
    ShowCounter* loaderShows = nullptr;
};

}
