/*
 * One process-wide queue behind one mutex takes posted work; draining and clearing swap it into a
 * local vector and deal with that unlocked.
 */
#include "Engine/Core/MainThreadDispatcher.h"

#include "Engine/Core/HookGuard.h"

namespace Engine {

std::mutex& MainThreadDispatcher::Mutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<std::function<void()>>& MainThreadDispatcher::Queue()
{
    static std::vector<std::function<void()>> queue;
    return queue;
}

void MainThreadDispatcher::Post(std::function<void()> work)
{
    std::lock_guard lock(Mutex());
    Queue().push_back(std::move(work));
}

void MainThreadDispatcher::Drain()
{
    // Items run after unlocking, because the mutex is not recursive and an item may call Post.
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(Mutex());
        work.swap(Queue());
    }
    for (auto& item : work)
        HookGuard::Run(nullptr, "Work posted to the main thread", item);
}

void MainThreadDispatcher::Clear()
{
    // Outlives the lock, so destructors of dropped captures may post too.
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(Mutex());
        dropped.swap(Queue());
    }
}

size_t MainThreadDispatcher::PendingCount()
{
    std::lock_guard lock(Mutex());
    return Queue().size();
}

}
