#pragma once
// The runtime: one scene, the routine scheduler, the clock and the frame loop's phases.
//
// One frame (Step), in this order:
//   time  ->  main-thread work posted by workers and task continuations  ->  Input hooks  ->  Start  ->  Update
//   ->  delayed calls (Invoke)  ->  routines  ->  LateUpdate  ->  Layout hooks  ->  Render hooks
//   ->  end-of-frame routines  ->  destruction of what was destroyed this frame.
// The Engine's other layers (input, UI layout, drawing, HTTP polling) plug into the hooks, so this core knows
// none of them. The most recently constructed Runtime is the current one (tests make their own).

#include "Engine/Core/Clock.h"
#include "Engine/Core/RoutineScheduler.h"
#include "Engine/Core/Scene.h"

#include <functional>
#include <map>
#include <memory>

namespace Engine {

class Runtime {
public:
    explicit Runtime(std::unique_ptr<Clock> clock = std::make_unique<SteadyClock>());
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();

    Scene& scene() { return *m_scene; }
    RoutineScheduler& routines() { return m_routines; }
    Clock& clock() { return *m_clock; }

    // Runs one frame, with the time elapsed on the clock since the previous one.
    void Step();

    enum class Phase { Input, Layout, Render };
    size_t AddFrameHook(Phase phase, std::function<void()> hook);
    void RemoveFrameHook(size_t id);

    // Tells active components the app gained or lost focus / was paused.
    void SetApplicationFocus(bool focused);
    void SetApplicationPaused(bool paused);

    // Destroys the whole scene now (every static instance clears), stops routines and drops pending work.
    void ReloadScene();

    // Longest frame step fed into scaled time, as engines do after a stall.
    static constexpr double kMaximumDeltaTime = 1.0 / 3.0;

private:
    void RunHooks(Phase phase);

    std::unique_ptr<Clock> m_clock;
    RoutineScheduler m_routines;
    std::unique_ptr<Scene> m_scene;
    std::multimap<Phase, std::pair<size_t, std::function<void()>>> m_hooks;
    size_t m_nextHookId = 1;
    double m_startTime = 0;
    double m_lastFrameTime = 0;
    Runtime* m_previous = nullptr;
};

}
