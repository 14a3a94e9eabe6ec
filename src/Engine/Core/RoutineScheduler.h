#pragma once
// Runs started routines and resumes suspended task coroutines when their waits end. Owned by the Runtime.

#include "Engine/Core/Routine.h"
#include "Engine/Core/Wait.h"

#include <memory>
#include <vector>

namespace Engine {

class Object;

struct RoutineEntry {
    Routine root;
    std::coroutine_handle<> leaf;
    Wait wait;
    const Object* owner = nullptr;
    bool running = false;
    bool finished = false;
    bool stopped = false;
};

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Routine routine, const Object* owner);
    void Stop(const std::shared_ptr<RoutineEntry>& entry);
    void StopOwnedBy(const Object* owner);
    bool HasRoutinesOwnedBy(const Object* owner) const;

    void Suspend(std::coroutine_handle<> handle, RoutineEntry* entry, Wait wait);

    // The routine phase of a frame (after Update) and the end-of-frame phase.
    void ResumeFrameWaits();
    void ResumeEndOfFrame();

    // Destroys every routine and suspended task coroutine without resuming them.
    void Clear();

    size_t RunningCount() const { return m_entries.size(); }

private:
    struct TaskWaiter {
        std::coroutine_handle<> handle;
        Wait wait;
    };

    static bool IsDue(const Wait& wait, bool endOfFrame);
    void Resume(const std::shared_ptr<RoutineEntry>& entry);
    void Remove(const std::shared_ptr<RoutineEntry>& entry);
    void ResumeTaskWaiters(bool endOfFrame);

    std::vector<std::shared_ptr<RoutineEntry>> m_entries;
    std::vector<TaskWaiter> m_taskWaiters;
};

}
