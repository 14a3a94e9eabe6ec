#pragma once
// Drives the runtime with a fixed step on a fake clock: no test sleeps, and every timed behaviour is exact.
//
//   Tests::FrameDriver driver;           // a fresh Runtime, the current one while the driver lives; its end
//                                        // resets every process-wide store (Engine::StaticStores)
//   auto* object = Engine::GameObject::Create("Thing");
//   driver.Step(3);                      // three frames of 1/30 s
//   driver.RunFor(2.0);                  // frames until 2 s of clock time passed

#include "Engine/Core/Clock.h"
#include "Engine/Core/Runtime.h"

#include <chrono>
#include <functional>
#include <thread>
#include <memory>

namespace Tests {

class FrameDriver {
public:
    explicit FrameDriver(double step = 1.0 / 30.0)
        : m_step(step)
    {
        auto clock = std::make_unique<Engine::FakeClock>();
        m_clock = clock.get();
        m_runtime = std::make_unique<Engine::Runtime>(std::move(clock));
    }

    Engine::Runtime& runtime() { return *m_runtime; }
    Engine::FakeClock& clock() { return *m_clock; }
    double step() const { return m_step; }

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            m_clock->Advance(m_step);
            m_runtime->Step();
        }
    }

    // Steps until at least `seconds` of clock time have passed since the call.
    void RunFor(double seconds)
    {
        const double end = m_clock->Now() + seconds - 1e-9;
        while (m_clock->Now() < end)
            Step();
    }

    // Steps until `done` holds or `maxFrames` ran; returns whether it holds.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000)
    {
        for (int i = 0; i < maxFrames; ++i) {
            if (done())
                return true;
            Step();
        }
        return done();
    }

    // For work on other threads (workers, sockets): steps frames until `done` holds, yielding the CPU between
    // frames, for at most `timeout` of real time. Timed behaviour never depends on it: the clock moves by steps.
    bool RunUntilRealtime(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

private:
    double m_step;
    Engine::FakeClock* m_clock = nullptr;
    std::unique_ptr<Engine::Runtime> m_runtime;
};

}
