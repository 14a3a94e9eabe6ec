#pragma once
// The runtime: one scene, the routine scheduler, the clock and the frame loop's phases.
//
// One frame (Step), in this order:
//   time  ->  main-thread work posted by workers and task continuations  ->  Input hooks  ->  Start  ->  Update
//   ->  delayed calls (Invoke)  ->  routines  ->  LateUpdate  ->  Layout hooks  ->  Render hooks
//   ->  end-of-frame routines  ->  destruction of what was destroyed this frame.
// The Engine's other layers (input, UI layout, drawing, HTTP polling) plug into the hooks, so this core knows
// none of them. The most recently constructed Runtime is the current one (tests make their own).
//
// Errors stop at the hook: every component hook, delayed call, frame hook and piece of posted work runs through
// HookGuard, so a throw is logged (object path, component, hook) and the frame goes on with the next one.
// Teardown and ReloadScene end with StaticStores::ResetAll(): process-wide stores start empty again.

#include "Engine/Core/Clock.h"
#include "Engine/Core/FrameHook.h"
#include "Engine/Core/FrameHookList.h"
#include "Engine/Core/RoutineScheduler.h"
#include "Engine/Core/Scene.h"

#include <functional>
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

    using Phase = FramePhase;
    // The hook runs each frame in its phase while the returned registration lives.
    FrameHook AddFrameHook(Phase phase, std::function<void()> hook);

    // Tells active components the app gained or lost focus / was paused.
    void SetApplicationFocus(bool focused);
    void SetApplicationPaused(bool paused);

    // Destroys the whole scene now (every static instance clears), stops routines and drops pending work.
    void ReloadScene();

    // Longest frame step fed into scaled time, as engines do after a stall.
    static constexpr double kMaximumDeltaTime = 1.0 / 3.0;

private:
    std::unique_ptr<Clock> m_clock;
    RoutineScheduler m_routines;
    std::unique_ptr<Scene> m_scene;
    std::shared_ptr<FrameHookList> m_hooks = std::make_shared<FrameHookList>();
    double m_startTime = 0;
    double m_lastFrameTime = 0;
    Runtime* m_previous = nullptr;
};

}
