#pragma once
// Task<T>: an awaited operation whose continuation always resumes on the main thread.
//
// Contract:
// - A coroutine returning Task<T> starts at once (like an async method) and owns itself: dropping the Task object
//   does not cancel it. Its result is read by `co_await task` (from a task or a routine) or by IsCompleted/Result.
// - Continuations are posted through the MainThreadDispatcher, so they run on the main thread at the next frame,
//   whichever thread completed the task.
// - An exception inside the coroutine is stored and rethrown by `co_await`; a task never awaited logs it.
// - TaskCompletionSource<T> completes a task from a callback or a worker thread; RunOnWorker(fn) runs fn on one of
//   the WorkerPool's few threads and completes the task with its result (or what it threw). Work still queued when
//   the runtime ends never runs: its task completes with a WorkerPoolStopped error instead.
//
//   Task<std::string> Fetch(std::string url)
//   {
//       auto download = RunOnWorker([url] { return Download(url); });   // named: see Routine.h
//       co_return co_await download;
//   }

#include "Engine/Core/MainThreadDispatcher.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/WorkerPool.h"

#include <atomic>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

namespace Detail {

void LogUnobservedTaskException(std::exception_ptr error);

// Owns a suspended task coroutine until it is resumed; a posted resumption that never runs destroys the frame.
class ResumeOnce {
public:
    explicit ResumeOnce(std::coroutine_handle<> handle)
        : m_handle(handle)
    {
    }
    ResumeOnce(ResumeOnce&& other) noexcept
        : m_handle(std::exchange(other.m_handle, {}))
    {
    }
    ResumeOnce(const ResumeOnce&) = delete;
    ~ResumeOnce()
    {
        if (m_handle)
            m_handle.destroy();
    }
    void operator()()
    {
        if (auto handle = std::exchange(m_handle, {}))
            handle.resume();
    }

private:
    std::coroutine_handle<> m_handle;
};

// Pending task continuations are listed so that a shutdown can free frames whose task never completes.
struct TaskStateBase {
    virtual ~TaskStateBase() = default;
    virtual void DropContinuations() = 0;
};
void TrackPending(TaskStateBase* state);
void UntrackPending(TaskStateBase* state);
// Destroys every continuation still waiting on an incomplete task (called at shutdown and scene reload).
void DropAllPendingContinuations();

template<typename T>
struct TaskState final : TaskStateBase {
    std::mutex mutex;
    std::atomic<bool> ready { false };
    bool observed = false;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value {};
    std::exception_ptr error;
    std::vector<std::coroutine_handle<>> continuations;

    ~TaskState() override
    {
        if (error && !observed)
            LogUnobservedTaskException(error);
        UntrackPending(this);
        DropContinuations();
    }

    void DropContinuations() override
    {
        std::vector<std::coroutine_handle<>> dropped;
        {
            std::lock_guard lock(mutex);
            dropped.swap(continuations);
        }
        // A continuation that can never run owns its frame.
        for (auto handle : dropped)
            handle.destroy();
    }

    template<typename... V>
    void Complete(std::exception_ptr failure, V&&... result)
    {
        std::vector<std::coroutine_handle<>> waiting;
        {
            std::lock_guard lock(mutex);
            if (ready)
                return;
            if constexpr (!std::is_void_v<T>) {
                if (!failure)
                    value.emplace(std::forward<V>(result)...);
            }
            error = failure;
            ready = true;
            waiting.swap(continuations);
        }
        UntrackPending(this);
        for (auto handle : waiting) {
            auto resume = std::make_shared<ResumeOnce>(handle);
            MainThreadDispatcher::Post([resume] { (*resume)(); });
        }
    }

    // Returns false when already complete (the awaiter then goes on without suspending).
    bool AddContinuation(std::coroutine_handle<> handle)
    {
        std::lock_guard lock(mutex);
        if (ready)
            return false;
        continuations.push_back(handle);
        TrackPending(this);
        return true;
    }
};

}

template<typename T = void>
class Task {
public:
    using State = Detail::TaskState<T>;

    struct PromiseBase {
        std::shared_ptr<State> state = std::make_shared<State>();
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void unhandled_exception() noexcept { state->Complete(std::current_exception()); }
    };
    struct ValuePromise : PromiseBase {
        Task get_return_object() { return Task(this->state); }
        template<typename V>
        void return_value(V&& v) { this->state->Complete(nullptr, std::forward<V>(v)); }
    };
    struct VoidPromise : PromiseBase {
        Task get_return_object() { return Task(this->state); }
        void return_void() { this->state->Complete(nullptr); }
    };
    using promise_type = std::conditional_t<std::is_void_v<T>, VoidPromise, ValuePromise>;

    Task() = default;
    explicit Task(std::shared_ptr<State> state)
        : m_state(std::move(state))
    {
    }

    bool valid() const { return static_cast<bool>(m_state); }
    bool IsCompleted() const { return m_state && m_state->ready.load(); }
    bool IsFaulted() const { return IsCompleted() && m_state->error; }

    // Only once IsCompleted(); rethrows a stored exception.
    decltype(auto) Result() const
    {
        m_state->observed = true;
        if (m_state->error)
            std::rethrow_exception(m_state->error);
        if constexpr (!std::is_void_v<T>)
            return (*m_state->value);
    }

    bool await_ready() const noexcept { return !m_state || m_state->ready.load(); }
    template<typename Promise>
    bool await_suspend(std::coroutine_handle<Promise> handle) const
    {
        if constexpr (std::is_same_v<Promise, Routine::promise_type>) {
            // Routines poll: stopping the routine then never leaves a dangling continuation.
            auto state = m_state;
            Detail::SuspendOn(handle, handle.promise().entry, Wait { Wait::Kind::Until, 0, [state] { return state->ready.load(); }, -1 });
            return true;
        } else {
            return m_state->AddContinuation(handle);
        }
    }
    T await_resume() const
    {
        if (!m_state)
            return T();
        if constexpr (std::is_void_v<T>)
            Result();
        else
            return Result();
    }

private:
    std::shared_ptr<State> m_state;
};

template<typename T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource()
        : m_state(std::make_shared<Detail::TaskState<T>>())
    {
    }
    Task<T> GetTask() const { return Task<T>(m_state); }

    template<typename... V>
    void SetResult(V&&... value) { m_state->Complete(nullptr, std::forward<V>(value)...); }
    void SetException(std::exception_ptr error) { m_state->Complete(error); }
    bool IsCompleted() const { return m_state->ready.load(); }

private:
    std::shared_ptr<Detail::TaskState<T>> m_state;
};

// What a RunOnWorker task holds when the pool shut down before its work could start.
class WorkerPoolStopped : public std::runtime_error {
public:
    WorkerPoolStopped()
        : std::runtime_error("the worker threads stopped before this work could start")
    {
    }
};

// Runs `work` on a worker thread; the task completes with its result (or its exception).
template<typename F>
auto RunOnWorker(F work) -> Task<std::invoke_result_t<F>>
{
    using R = std::invoke_result_t<F>;
    TaskCompletionSource<R> source;
    WorkerPool::Shared().Post({ [source, work = std::move(work)]() mutable {
                                   try {
                                       if constexpr (std::is_void_v<R>) {
                                           work();
                                           source.SetResult();
                                       } else {
                                           source.SetResult(work());
                                       }
                                   } catch (...) {
                                       source.SetException(std::current_exception());
                                   }
                               },
        [source]() mutable { source.SetException(std::make_exception_ptr(WorkerPoolStopped())); } });
    return source.GetTask();
}

// A task that completes after `seconds` of real time (on the runtime's clock).
Task<void> Delay(double seconds);

}
