/*
 * Paces the app in real time: each pass pumps the window's events, runs the hook, steps the
 * runtime and sleeps until the next frame is due.
 */
#include "App/FrameLoop.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Platform/Window/Window.h"

#include <chrono>
#include <thread>

namespace App {

FrameLoop::FrameLoop(Engine::Runtime& runtime, Platform::Window& window)
    : m_runtime(runtime)
    , m_window(window)
{
}

void FrameLoop::Run(std::optional<double> runFor)
{
    using Clock = std::chrono::steady_clock;
    auto nextFrame = Clock::now();
    while (!Engine::Application::quitRequested()) {
        if (!m_window.PumpEvents())
            break;
        if (m_beforeFrame)
            m_beforeFrame();
        m_runtime.Step();
        // Tested after the step, so a run time of 0 still steps once.
        if (runFor && Engine::Time::unscaledTime() + Engine::Time::kEpsilon >= *runFor)
            break;
        const int rate = Engine::Application::targetFrameRate();
        if (rate > 0) {
            // Counted from the last due time, not from now, so that small sleep overshoots do not
            // add up; a rate of 60 gives 16666 microseconds.
            nextFrame += std::chrono::microseconds(1'000'000 / rate);
            auto now = Clock::now();
            if (nextFrame > now)
                std::this_thread::sleep_until(nextFrame);
            else
                nextFrame = now; // late: do not try to catch up with a burst of frames
        }
    }
}

}
