#pragma once
// The few worker threads behind RunOnWorker: a small fixed pool, started on first use, first in first out.
//
// Contract:
// - Post(job) runs job.run on one of kThreadCount threads; nothing there may touch scene or app state (results go
//   back through the main-thread dispatcher, as RunOnWorker does).
// - Shutdown() (runtime teardown, process exit) lets the jobs already running finish and joins every thread; a job
//   still queued does not run: its `abandon` is called instead, so its task completes with an error rather than
//   never. A job posted during or after a shutdown is abandoned likewise until the next Post restarts the pool.
//   Shutdown is called from the main thread; Post from any thread.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

class WorkerPool {
public:
    static constexpr size_t kThreadCount = 4;

    struct Job {
        std::function<void()> run;
        std::function<void()> abandon;
    };

    static WorkerPool& Shared();

    WorkerPool() = default;
    ~WorkerPool() { Shutdown(); }
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void Post(Job job);
    void Shutdown();
    size_t threadCount() const;

private:
    void Work();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_queue;
    std::vector<std::thread> m_threads;
    bool m_stopping = false;
};

}
