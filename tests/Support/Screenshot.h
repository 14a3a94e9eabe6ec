#pragma once
// Pictures of the app as a person sees it: the window's current frame written to build-test/screenshots and read
// back, the path a script's screenshot step writes to, and pixels by window position.

#include "Engine/Render/Texture2D.h"
#include "Engine/UI/UISystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace Tests {

// The file build-test/screenshots/NAME.png, its folder made: for a script's `screenshot` step.
inline std::string ScreenshotPath(const std::string& name)
{
    const auto dir = std::filesystem::path(QUILBO_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    return (dir / (name + ".png")).string();
}

// Writes build-test/screenshots/NAME.png and reads it back (null when it could not be written).
inline std::shared_ptr<Engine::Texture2D> WriteScreenshot(Engine::UI::UISystem& ui, const std::string& name)
{
    const std::string file = ScreenshotPath(name);
    EXPECT_TRUE(ui.WriteScreenshot(file));
    return Engine::Texture2D::LoadPNG(file);
}

// A pixel by window position, from the top-left corner as the picture shows it.
inline Engine::Color32 PixelFromTop(const Engine::Texture2D& shot, int x, int yFromTop) { return shot.GetPixel32(x, shot.height() - 1 - yFromTop); }

}
