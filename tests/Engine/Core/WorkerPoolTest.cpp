/*
 * Checks that many calls share a fixed number of threads while the coroutine awaiting them goes on
 * on the main thread, and that a shutdown lets running calls finish but fails queued ones. Results
 * are held in Task objects, and a driver is stepped where the main thread has to wait for them.
 */
#include "Engine/Core/Task.h"
#include "Engine/Core/WorkerPool.h"
#include "Support/FrameDriver.h"

#include <gtest/gtest.h>
#include <latch>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

using namespace Engine;

namespace {

Task<void> Gather(std::vector<Task<int>>& tasks, int& sum, std::vector<std::thread::id>& resumedOn)
{
    // The tasks are awaited in list order, whatever order they finish in, and the referenced
    // arguments must outlive this coroutine.
    for (auto& task : tasks) {
        sum += co_await task;
        resumedOn.push_back(std::this_thread::get_id());
    }
}

}

TEST(WorkerPoolTest, ManyCallsRunOnAFewThreadsAndResumeOnTheMainThread)
{
    Tests::FrameDriver driver;
    std::mutex mutex;
    std::set<std::thread::id> workers;
    std::vector<Task<int>> tasks;
    constexpr int kCalls = 64;
    for (int i = 1; i <= kCalls; ++i) {
        tasks.push_back(RunOnWorker([i, &mutex, &workers] {
            // Several workers may insert at once, and std::set has no locking of its own.
            std::lock_guard lock(mutex);
            workers.insert(std::this_thread::get_id());
            return i;
        }));
    }
    int sum = 0;
    std::vector<std::thread::id> resumedOn;
    Task<void> gathering = Gather(tasks, sum, resumedOn);
    ASSERT_TRUE(driver.RunUntilRealtime([&] { return gathering.IsCompleted(); }));

    EXPECT_EQ(sum, kCalls * (kCalls + 1) / 2);
    // An upper bound only: quick calls may all be taken by fewer threads.
    EXPECT_LE(workers.size(), WorkerPool::kThreadCount);
    EXPECT_EQ(workers.count(std::this_thread::get_id()), 0u);
    EXPECT_EQ(WorkerPool::Shared().threadCount(), WorkerPool::kThreadCount);
    ASSERT_EQ(resumedOn.size(), size_t(kCalls));
    for (auto id : resumedOn)
        EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(WorkerPoolTest, ShutdownFinishesRunningWorkAndFailsWhatHadNotStarted)
{
    Tests::FrameDriver driver;
    std::latch started(WorkerPool::kThreadCount);
    std::latch release(1);
    std::vector<Task<int>> running;
    for (size_t i = 0; i < WorkerPool::kThreadCount; ++i) {
        running.push_back(RunOnWorker([&] {
            started.count_down();
            release.wait();
            return 7;
        }));
    }
    started.wait(); // every thread is busy: the next call stays queued
    Task<int> queued = RunOnWorker([] { return 8; });
    // Shutdown waits for the running calls, which wait for release, so another thread must open
    // the latch. It does so once the queued call has ended, which needs Shutdown to fail queued
    // work before it waits.
    std::thread releaser([&] {
        while (!queued.IsCompleted())
            std::this_thread::yield();
        release.count_down();
    });
    WorkerPool::Shared().Shutdown();
    releaser.join();

    EXPECT_EQ(WorkerPool::Shared().threadCount(), 0u);
    for (auto& task : running) {
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(task.Result(), 7);
    }
    ASSERT_TRUE(queued.IsFaulted());
    EXPECT_THROW(queued.Result(), WorkerPoolStopped);

    // The pool starts again on the next call.
    Task<int> again = RunOnWorker([] { return 9; });
    ASSERT_TRUE(driver.RunUntilRealtime([&] { return again.IsCompleted(); }));
    EXPECT_EQ(again.Result(), 9);
}
