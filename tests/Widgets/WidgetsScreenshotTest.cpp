#include "Widgets/WidgetScene.h"

#include "Engine/UI/Image.h"
#include "Scene/ScreenCaptureLoadingLayout.h"
#include "Scripts/UI/CorvaneSwitch.h"
#include "Scripts/UI/LoaderManager.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Engine;
using namespace Engine::UI;
using Corvane::Scripts::UI::LoaderManager;
using Corvane::UI::CorvaneSwitch;

namespace {

const Color kPrimary = Color::FromBytes(0x0F, 0x29, 0x7C);
const Color kAccent = Color::FromBytes(0x7E, 0xF4, 0xB5);
const Color kTrackOff = Color::FromBytes(0xE2, 0xE2, 0xE2);

// A switch as the pages lay it out: a rounded track and a round white knob.
CorvaneSwitch* AddSwitch(Tests::WidgetScene& scene, const char* name, Vector2 center)
{
    auto* rect = scene.Add(name, center, { 200, 100 });
    auto* track = rect->gameObject()->AddComponent<Image>();
    track->SetCornerRadius(50);
    auto* knob = scene.Add("Handle", { 50, 0 }, { 80, 80 }, rect);
    auto* knobImage = knob->gameObject()->AddComponent<Image>();
    knobImage->SetCornerRadius(40);
    knobImage->SetColor(Color::white());
    auto* toggle = rect->gameObject()->AddComponent<CorvaneSwitch>();
    toggle->backGround = rect->gameObject();
    toggle->handle = knob->gameObject();
    toggle->handlePosX = -50;
    toggle->enabledBackgroundColor = kAccent;
    toggle->disabledBackgroundColor = kTrackOff;
    return toggle;
}

bool Near(Color32 a, Color b)
{
    const Color32 c = b.ToColor32();
    return std::abs(a.r - c.r) <= 3 && std::abs(a.g - c.g) <= 3 && std::abs(a.b - c.b) <= 3;
}

}

// Screen 540 x 960: layout units are half pixels, the canvas centre is pixel (270, 480).
TEST(WidgetsScreenshotTest, ShowsTheSwitchInBothStatesAndTheLoadersProgressCircle)
{
    LoaderManager::sources = {};
    Tests::WidgetScene scene;
    scene.canvas->gameObject()->AddComponent<Image>()->SetColor(kPrimary);

    auto* off = AddSwitch(scene, "SwitchOff", { -200, 700 });
    auto* on = AddSwitch(scene, "SwitchOn", { 200, 700 });
    off->SetToggle(false);
    on->SetToggle(true);
    scene.driver.Step();

    const auto dir = std::filesystem::path(QUILBO_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    auto switches = scene.Draw();
    EXPECT_TRUE(switches->EncodeToPNG((dir / "switches.png").string()));
    // Off: the knob at the left end of a grey track; on: at the right end of the accent track.
    const int y = 480 + 350;
    EXPECT_TRUE(Near(switches->GetPixel32(270 - 100 - 25, y), Color::white()));
    EXPECT_TRUE(Near(switches->GetPixel32(270 - 100 + 25, y), kTrackOff));
    EXPECT_TRUE(Near(switches->GetPixel32(270 + 100 + 25, y), Color::white()));
    EXPECT_TRUE(Near(switches->GetPixel32(270 + 100 - 25, y), kAccent));

    auto* page = RectTransform::Create("Screen_Capture_Loading", scene.root)->gameObject();
    page->SetActive(false);
    ::Scene::BuildScreenCaptureLoading(*page);
    auto* loader = page->GetComponent<LoaderManager>();
    ASSERT_NE(loader, nullptr);
    LoaderManager::sources.renderTotalScriptPart = [] { return 4; };
    LoaderManager::sources.renderCurrentScriptPart = [] { return 3; };
    LoaderManager::sources.pdfCurrentScriptPart = [] { return 1; };
    page->SetActive(true);
    loader->LaunchPdfGenerationWaiting();
    scene.driver.Step(2);
    ASSERT_NE(loader->loadingCircle.get(), nullptr);
    EXPECT_FLOAT_EQ(loader->loadingCircle->fillAmount(), (1 + 1 + 3) / 8.0f);

    auto shot = scene.Draw();
    EXPECT_TRUE(shot->EncodeToPNG((dir / "loader.png").string()));
    LoaderManager::sources = {};

    // The circle, 320 across (160 pixels): filled clockwise from the top for 5/8 of a turn.
    const int cx = 270, cy = 480, ring = 73;
    const Color32 right = shot->GetPixel32(cx + ring, cy);      // a quarter turn: filled
    const Color32 bottom = shot->GetPixel32(cx, cy - ring);     // half a turn: filled
    const Color32 left = shot->GetPixel32(cx - ring, cy);       // three quarters: not yet
    const Color32 centre = shot->GetPixel32(cx, cy);
    EXPECT_GT(right.g, 200);
    EXPECT_GT(bottom.g, 200);
    EXPECT_LT(left.g, 150);
    EXPECT_LT(centre.g, 100);
}
