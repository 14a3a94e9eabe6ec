/*
 * Runs queued jobs on a fixed set of threads that the first Post starts. Shutdown hands unstarted
 * jobs to their abandon callback and waits for running ones.
 */
#include "Engine/Core/WorkerPool.h"

#include "Engine/Core/Debug.h"

namespace Engine {

WorkerPool& WorkerPool::Shared()
{
    static WorkerPool pool;
    return pool;
}

void WorkerPool::Post(Job job)
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_stopping) {
            m_queue.push_back(std::move(job));
            if (m_threads.empty()) {
                for (size_t i = 0; i < kThreadCount; ++i)
                    m_threads.emplace_back([this] { Work(); });
            }
            m_wake.notify_one();
            return;
        }
    }
    // Reached only while stopping; the callback runs outside the lock, so it may call Post itself.
    if (job.abandon)
        job.abandon();
}

void WorkerPool::Shutdown()
{
    std::deque<Job> abandoned;
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        abandoned.swap(m_queue);
        threads.swap(m_threads);
    }
    m_wake.notify_all();
    for (auto& job : abandoned) {
        if (job.abandon)
            job.abandon();
    }
    for (auto& thread : threads)
        thread.join();
    // Cleared only after the joins, since a worker that missed the flag would go on waiting and
    // never exit. A later Post then starts new threads.
    std::lock_guard lock(m_mutex);
    m_stopping = false;
}

size_t WorkerPool::threadCount() const
{
    std::lock_guard lock(m_mutex);
    return m_threads.size();
}

void WorkerPool::Work()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            // Stopping wins over queued work, which Shutdown has already taken out.
            if (m_stopping)
                return;
            job = std::move(m_queue.front());
            m_queue.pop_front();
        }
        // RunOnWorker catches what its work throws; this guard is for jobs posted directly.
        Debug::Guarded("Worker job failed: {0}", job.run);
    }
}

}
