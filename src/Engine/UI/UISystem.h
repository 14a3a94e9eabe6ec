#pragma once
// Plugs the UI into a runtime and a window. Once a frame: the window's size goes into Screen, its queued events
// become the frame's input and the event system sends pointer events (input phase); the canvas update runs and the
// widgets' states follow their canvas groups (layout phase); and, only when something changed since the last drawing, draws the
// canvases into the frame surface and presents it (render phase). The same surface is written as a PNG picture
// for screenshots, so a headless run shows what a window would.
//
//   Platform::HeadlessWindow window(540, 960);
//   Engine::UI::UISystem ui(runtime, window);
//   ... runtime.Step() ...;  ui.WriteScreenshot("frame.png");

#include "Engine/Core/FrameHook.h"
#include "Engine/Input/DesktopInput.h"
#include "Engine/Render/Color.h"
#include "Engine/UI/EventSystem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class RenderSurface;
class Runtime;
}
namespace Platform {
class Window;
}

namespace Engine::UI {

class UISystem {
public:
    UISystem(Runtime& runtime, Platform::Window& window);
    ~UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // The one UI system of the process, or null.
    static UISystem* current();

    Platform::Window& window() { return m_window; }
    DesktopInput& input() { return m_input; }
    EventSystem& eventSystem() { return m_eventSystem; }
    RenderSurface& frame() { return *m_frame; }
    Color background() const { return m_background; }
    void SetBackground(Color color);
    // Frames drawn so far (frames with nothing changed are not drawn again).
    int framesDrawn() const { return m_framesDrawn; }

    // Draws now when something changed, then presents.
    void DrawIfChanged();
    // Writes the current frame (drawn first when out of date); false (logged) when the file cannot be written.
    bool WriteScreenshot(const std::string& path);

private:
    void BeginFrame();

    Runtime& m_runtime;
    Platform::Window& m_window;
    DesktopInput m_input;
    EventSystem m_eventSystem;
    std::unique_ptr<RenderSurface> m_frame;
    std::vector<FrameHook> m_hooks;
    Color m_background = Color::white();
    uint64_t m_drawnGeneration = 0;
    int m_framesDrawn = 0;
    UISystem* m_previous = nullptr;
};

}
