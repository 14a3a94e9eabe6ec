/*
 * Tracks the current runtime and advances the scene one frame at a time. Step publishes the new
 * time and frame number before running the phases, so waits set on the previous frame can come
 * due. Teardown and reload clear the scene first, then routines and queued work, and reset the
 * static stores after them.
 */
#include "Engine/Core/Runtime.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/MainThreadDispatcher.h"
#include "Engine/Core/StaticStores.h"
#include "Engine/Core/Task.h"
#include "Engine/Core/Time.h"

#include <algorithm>
#include <cassert>

namespace Engine {

namespace {
Runtime* s_current = nullptr;
}

// Runtimes nest: the previous one is remembered and restored on destruction, so they must be
// destroyed in reverse order. Time and application state are shared and start over here.
Runtime::Runtime(std::unique_ptr<Clock> clock)
    : m_clock(std::move(clock))
    , m_scene(std::make_unique<Scene>())
    , m_previous(s_current)
{
    s_current = this;
    m_startTime = m_lastFrameTime = m_clock->Now();
    Time::s_deltaTime = Time::s_unscaledDeltaTime = 0;
    Time::s_time = Time::s_unscaledTime = Time::s_realtime = 0;
    Time::s_frameCount = 0;
    Time::s_timeScale = 1;
    Application::s_targetFrameRate = 30;
    Application::s_focused = true;
    Application::s_quitRequested = false;
}

Runtime::~Runtime()
{
    m_scene->Clear();
    m_routines.Clear();
    WorkerPool::Shared().Shutdown();
    MainThreadDispatcher::Clear();
    Detail::DropAllPendingContinuations();
    // Clears again whatever was started or suspended during the steps above. s_current stays set
    // until the end, so teardown code can still reach this runtime.
    m_routines.Clear();
    StaticStores::ResetAll();
    s_current = m_previous;
}

Runtime& Runtime::Current()
{
    assert(s_current && "no Runtime: construct one first");
    return *s_current;
}

bool Runtime::HasCurrent() { return s_current != nullptr; }

void Runtime::Step()
{
    const double now = m_clock->Now();
    const double realDelta = std::max(0.0, now - m_lastFrameTime);
    m_lastFrameTime = now;
    Time::s_unscaledDeltaTime = static_cast<float>(realDelta);
    // A 2 second stall at scale 1 adds 2 to unscaled time but only 1/3 to scaled time.
    const double scaled = std::min(realDelta, kMaximumDeltaTime) * Time::s_timeScale;
    Time::s_deltaTime = static_cast<float>(scaled);
    Time::s_time += scaled;
    Time::s_unscaledTime += realDelta;
    Time::s_realtime = now - m_startTime;
    Time::s_frameCount += 1;

    MainThreadDispatcher::Drain();
    m_hooks->Run(Phase::Input);
    m_scene->RunStarts();
    m_scene->RunUpdates();
    m_scene->RunInvokes();
    m_routines.ResumeFrameWaits();
    m_scene->RunLateUpdates();
    m_hooks->Run(Phase::Layout);
    m_hooks->Run(Phase::Render);
    m_routines.ResumeEndOfFrame();
    m_scene->RunDestroys();
}

FrameHook Runtime::AddFrameHook(Phase phase, std::function<void()> hook)
{
    return FrameHook(m_hooks, m_hooks->Add(phase, std::move(hook)));
}

void Runtime::SetApplicationFocus(bool focused)
{
    if (Application::s_focused == focused)
        return;
    // Set before the broadcast, so listeners that query the focus see the new value.
    Application::s_focused = focused;
    m_scene->BroadcastFocus(focused);
}

void Runtime::SetApplicationPaused(bool paused) { m_scene->BroadcastPause(paused); }

void Runtime::ReloadScene()
{
    // The clock, time values and frame hook list are left in place here.
    m_scene->Clear();
    m_routines.Clear();
    MainThreadDispatcher::Clear();
    Detail::DropAllPendingContinuations();
    StaticStores::ResetAll();
}

}
