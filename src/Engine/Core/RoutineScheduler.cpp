/*
 * Drives routine chains through shared entries. Starting a routine registers an entry and resumes
 * it; an awaiter then stores its wait and the suspended coroutine there, and the frame phases
 * resume entries whose wait is due. Awaiting a child moves the entry's leaf down, and finishing
 * moves it back up to the parent. Coroutines suspended without an entry go to a separate waiter
 * list, polled in the same phases.
 */
#include "Engine/Core/RoutineScheduler.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/HookGuard.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"

#include <algorithm>

namespace Engine {

// --- Routine pieces that need the scheduler ---

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept
{
    auto& promise = finished.promise();
    RoutineEntry* entry = promise.entry;
    // A finished child hands control straight to its parent, which becomes the leaf again. With no
    // parent, or after a throw has marked the chain finished, control returns to whoever resumed
    // it.
    if (promise.continuation && entry && !entry->finished) {
        entry->leaf = promise.continuation;
        return promise.continuation;
    }
    if (entry)
        entry->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept
{
    const auto* owner = entry ? dynamic_cast<const Component*>(entry->owner) : nullptr;
    // Runs while the exception is being handled, so the bare throw rethrows it for Guarded to turn
    // into text. An owner that is not a component is logged without a path.
    Debug::Guarded([] { throw; }, [owner](std::string_view error) {
        Debug::LogError("{0} ended by an exception: {1}", HookGuard::Describe(owner, "A routine"), error);
    });
    if (entry)
        entry->finished = true; // the whole chain ends: a parent never resumes after a failed child
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept
{
    RoutineEntry* entry = parent.promise().entry;
    auto& child = m_handle.promise();
    // The child shares the parent's entry, so its waits land there and the next resume enters the
    // child, not the suspended parent.
    child.entry = entry;
    child.continuation = parent;
    if (entry)
        entry->leaf = m_handle;
    return m_handle;
}

bool RoutineHandle::IsRunning() const
{
    auto entry = m_entry.lock();
    return entry && !entry->finished && !entry->stopped;
}

void RoutineHandle::Stop()
{
    if (auto entry = m_entry.lock(); entry && Runtime::HasCurrent())
        Runtime::Current().routines().Stop(entry);
}

Wait NextFrame::MakeWait() const { return { Wait::Kind::NextFrame, 0, {}, Time::frameCount() }; }
Wait EndOfFrame::MakeWait() const { return { Wait::Kind::EndOfFrame, 0, {}, Time::frameCount() }; }
Wait WaitForSeconds::MakeWait() const { return { Wait::Kind::ScaledSeconds, Time::timeAsDouble() + seconds, {}, Time::frameCount() }; }
Wait WaitForSecondsRealtime::MakeWait() const
{
    return { Wait::Kind::RealtimeSeconds, Time::realtimeSinceStartupAsDouble() + seconds, {}, Time::frameCount() };
}
Wait WaitUntil::MakeWait() const { return { Wait::Kind::Until, 0, predicate, Time::frameCount() }; }
Wait WaitWhile::MakeWait() const
{
    auto p = predicate;
    return { Wait::Kind::Until, 0, [p] { return !p(); }, Time::frameCount() };
}

void Detail::SuspendOn(std::coroutine_handle<> handle, void* routineEntry, Wait wait)
{
    Runtime::Current().routines().Suspend(handle, static_cast<RoutineEntry*>(routineEntry), std::move(wait));
}

// --- Scheduler ---

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Routine routine, const Object* owner)
{
    if (!routine.valid())
        return {};
    auto entry = std::make_shared<RoutineEntry>();
    entry->owner = owner;
    entry->leaf = routine.handle();
    routine.handle().promise().entry = entry.get();
    entry->root = std::move(routine);
    // Registered before the first resume, so a routine that ends or is stopped during it can be
    // found and removed.
    m_entries.push_back(entry);
    RoutineHandle handle { entry };
    Resume(entry);
    return handle;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineEntry>& entry)
{
    // Cleared before resuming, because the coroutine writes its next wait into the entry while it
    // runs.
    entry->wait = {};
    entry->running = true;
    entry->leaf.resume();
    entry->running = false;
    if (entry->finished || entry->stopped)
        Remove(entry);
}

void RoutineScheduler::Remove(const std::shared_ptr<RoutineEntry>& entry)
{
    auto found = std::find(m_entries.begin(), m_entries.end(), entry);
    if (found == m_entries.end())
        return;
    // Keeps the entry alive past the erase. It leaves the list before its frames die, so
    // destructors calling back into the scheduler no longer find it.
    auto keep = *found;
    m_entries.erase(found);
    keep->stopped = true;
    keep->root = Routine(); // destroys the whole frame chain
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineEntry>& entry)
{
    entry->stopped = true;
    // A running coroutine must not be destroyed, so it is only flagged here and Resume removes it
    // once control comes back.
    if (!entry->running)
        Remove(entry);
}

void RoutineScheduler::StopOwnedBy(const Object* owner)
{
    auto snapshot = m_entries;
    for (auto& entry : snapshot) {
        if (entry->owner == owner)
            Stop(entry);
    }
}

bool RoutineScheduler::HasRoutinesOwnedBy(const Object* owner) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const auto& e) { return e->owner == owner && !e->stopped; });
}

void RoutineScheduler::Suspend(std::coroutine_handle<> handle, RoutineEntry* entry, Wait wait)
{
    if (entry) {
        entry->leaf = handle;
        entry->wait = std::move(wait);
        return;
    }
    m_taskWaiters.push_back({ handle, std::move(wait) });
}

bool RoutineScheduler::IsDue(const Wait& wait, bool endOfFrame)
{
    const int frame = Time::frameCount();
    switch (wait.kind) {
    case Wait::Kind::None:
        return false;
    case Wait::Kind::EndOfFrame:
        return endOfFrame;
    case Wait::Kind::NextFrame:
        // The frame check holds back waits set earlier in the same frame: one set during Update on
        // frame 10 fails 10 > 10 in that frame's routine phase and passes on frame 11.
        return !endOfFrame && frame > wait.setOnFrame;
    case Wait::Kind::ScaledSeconds:
        // For example, 0.5 seconds awaited at time 2.0 gives until 2.5. Zero seconds still waits
        // for the next frame.
        return !endOfFrame && frame > wait.setOnFrame && Time::timeAsDouble() + Time::kEpsilon >= wait.until;
    case Wait::Kind::RealtimeSeconds:
        return !endOfFrame && frame > wait.setOnFrame && Time::realtimeSinceStartupAsDouble() + Time::kEpsilon >= wait.until;
    case Wait::Kind::Until:
        return !endOfFrame && frame > wait.setOnFrame && wait.predicate && wait.predicate();
    }
    return false;
}

void RoutineScheduler::ResumeFrameWaits()
{
    // Resumed routines may start or stop others: the copy keeps the iteration valid, and the flags
    // skip entries stopped meanwhile.
    auto snapshot = m_entries;
    for (auto& entry : snapshot) {
        if (entry->stopped || entry->finished || entry->running)
            continue;
        if (IsDue(entry->wait, false))
            Resume(entry);
    }
    ResumeTaskWaiters(false);
}

void RoutineScheduler::ResumeEndOfFrame()
{
    auto snapshot = m_entries;
    for (auto& entry : snapshot) {
        if (entry->stopped || entry->finished || entry->running)
            continue;
        if (IsDue(entry->wait, true))
            Resume(entry);
    }
    ResumeTaskWaiters(true);
}

void RoutineScheduler::ResumeTaskWaiters(bool endOfFrame)
{
    // Handles are collected first, as a resumed coroutine may suspend again and add to
    // m_taskWaiters.
    std::vector<std::coroutine_handle<>> due;
    for (auto it = m_taskWaiters.begin(); it != m_taskWaiters.end();) {
        if (IsDue(it->wait, endOfFrame)) {
            due.push_back(it->handle);
            it = m_taskWaiters.erase(it);
        } else {
            ++it;
        }
    }
    for (auto handle : due)
        handle.resume();
}

void RoutineScheduler::Clear()
{
    // Each list is emptied before its frames are destroyed, so destructors that reach the
    // scheduler find nothing to remove twice.
    auto entries = std::move(m_entries);
    m_entries.clear();
    for (auto& entry : entries) {
        entry->stopped = true;
        entry->root = Routine();
    }
    auto waiters = std::move(m_taskWaiters);
    m_taskWaiters.clear();
    for (auto& waiter : waiters)
        waiter.handle.destroy();
}

}
