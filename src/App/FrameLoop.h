#pragma once
// Runs the runtime's frames at the target frame rate until the window closes, the app quits or the run time is up.

#include <functional>
#include <optional>

namespace Engine {
class Runtime;
}
namespace Platform {
class Window;
}

namespace App {

class FrameLoop {
public:
    FrameLoop(Engine::Runtime& runtime, Platform::Window& window);

    // Called once a frame before the runtime steps (the scripted driver advances here).
    void SetBeforeFrame(std::function<void()> hook) { m_beforeFrame = std::move(hook); }

    // Returns when the loop ended; `runFor` is in unscaled app seconds.
    void Run(std::optional<double> runFor);

private:
    Engine::Runtime& m_runtime;
    Platform::Window& m_window;
    std::function<void()> m_beforeFrame;
};

}
