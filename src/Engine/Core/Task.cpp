/*
 * Keeps a process-wide, mutex-guarded set of the task states that have coroutines waiting on them,
 * so those frames can be destroyed if their tasks never complete. States enter through
 * AddContinuation and leave on completion or destruction.
 */
#include "Engine/Core/Task.h"

#include "Engine/Core/Debug.h"

#include <set>

namespace Engine {

namespace Detail {

namespace {

std::mutex& PendingMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Raw pointers, not owners; a state with several continuations appears once.
std::set<TaskStateBase*>& Pending()
{
    static std::set<TaskStateBase*> pending;
    return pending;
}

}

void TrackPending(TaskStateBase* state)
{
    std::lock_guard lock(PendingMutex());
    Pending().insert(state);
}

void UntrackPending(TaskStateBase* state)
{
    std::lock_guard lock(PendingMutex());
    Pending().erase(state);
}

void DropAllPendingContinuations()
{
    // Dropping one continuation may destroy other states; repeat until nothing is pending.
    for (;;) {
        TaskStateBase* next = nullptr;
        {
            std::lock_guard lock(PendingMutex());
            if (Pending().empty())
                return;
            next = *Pending().begin();
            Pending().erase(Pending().begin());
        }
        // Called with the lock released: destroying a frame may destroy another state, whose
        // destructor calls UntrackPending and locks the same mutex.
        next->DropContinuations();
    }
}

void LogUnobservedTaskException(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Debug::LogError("Task failed and nobody awaited it: {0}", e.what());
    } catch (...) {
        Debug::LogError("Task failed and nobody awaited it");
    }
}

}

Task<void> Delay(double seconds)
{
    co_await WaitForSecondsRealtime { seconds };
}

}
