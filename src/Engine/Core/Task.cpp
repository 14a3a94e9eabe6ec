#include "Engine/Core/Task.h"

#include "Engine/Core/Debug.h"

#include <set>
#include <thread>

namespace Engine {

namespace Detail {

namespace {

std::mutex& PendingMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::set<TaskStateBase*>& Pending()
{
    static std::set<TaskStateBase*> pending;
    return pending;
}

std::mutex& WorkerMutex()
{
    static std::mutex mutex;
    return mutex;
}

struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
};

std::vector<Worker>& Workers()
{
    static std::vector<Worker> workers;
    return workers;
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

void StartWorker(std::function<void()> work)
{
    std::lock_guard lock(WorkerMutex());
    auto& workers = Workers();
    for (auto it = workers.begin(); it != workers.end();) {
        if (it->done->load()) {
            it->thread.join();
            it = workers.erase(it);
        } else {
            ++it;
        }
    }
    auto done = std::make_shared<std::atomic<bool>>(false);
    workers.push_back({ std::thread([work = std::move(work), done]() mutable {
        work();
        work = nullptr;
        done->store(true);
    }),
        done });
}

void JoinWorkers()
{
    std::vector<Worker> workers;
    {
        std::lock_guard lock(WorkerMutex());
        workers.swap(Workers());
    }
    for (auto& worker : workers) {
        if (worker.thread.joinable())
            worker.thread.join();
    }
}

}

Task<void> Delay(double seconds)
{
    co_await WaitForSecondsRealtime { seconds };
}

}
