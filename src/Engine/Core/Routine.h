#pragma once
// Routines: frame-stepped C++20 coroutines owned by a component (or by the runtime).
//
// Contract:
// - Component::StartCoroutine(routine) runs it at once up to its first wait, then the runtime resumes it once its
//   wait ends: `co_await NextFrame{}` (next frame), `co_await EndOfFrame{}` (end of this frame),
//   `co_await WaitForSeconds{s}` (scaled time), `co_await WaitForSecondsRealtime{s}`, `co_await WaitUntil{pred}`
//   (checked at once, then once a frame), `co_await WaitWhile{pred}`, `co_await OtherRoutine()` (runs the child at
//   once; the parent goes on when the child ends), `co_await someTask` (polled once a frame).
// - Routines of a component stop when its object goes inactive, when it is destroyed, or by handle. A routine that
//   stops itself (for example by turning its own object off) ends at its next suspension.
// - An exception escaping a routine is logged and ends the whole routine chain.
// - GCC 12 destroys a temporary inside a co_await expression twice. An awaited object that holds a capturing lambda
//   (a WaitUntil or WaitWhile predicate, a RunOnWorker task built from one) must be a named local first, then be
//   awaited; tools/checks/coawait-temporaries.sh refuses the inline form. Capture-less waits may stay inline.
//     WaitUntil loaded([this] { return m_loaded; });
//     co_await loaded;
//
//   Routine Fade() { while (alpha > 0) { alpha -= Time::deltaTime(); co_await NextFrame{}; } }
//   auto handle = StartCoroutine(Fade());

#include "Engine/Core/Wait.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Engine {

struct RoutineEntry;

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() noexcept { }
    };

    struct promise_type {
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept { }
        void unhandled_exception() noexcept;

        std::coroutine_handle<> continuation;
        RoutineEntry* entry = nullptr;
    };

    Routine() = default;
    explicit Routine(Handle handle)
        : m_handle(handle)
    {
    }
    Routine(Routine&& other) noexcept
        : m_handle(std::exchange(other.m_handle, {}))
    {
    }
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other) {
            Reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(m_handle); }
    Handle handle() const { return m_handle; }
    Handle Release() { return std::exchange(m_handle, {}); }

    // Awaiting a routine from a routine runs it as a child.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept { }

private:
    void Reset()
    {
        if (m_handle)
            m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

// A handle on a started routine. Reads as not running once the routine ended or was stopped. Dropping it does not
// stop the routine, but a caller that means to must say so: `static_cast<void>(StartCoroutine(Blink()));`.
class [[nodiscard]] RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineEntry> entry)
        : m_entry(std::move(entry))
    {
    }
    bool IsRunning() const;
    void Stop();
    explicit operator bool() const { return IsRunning(); }

private:
    std::weak_ptr<RoutineEntry> m_entry;
};

template<typename Derived>
struct WaitAwaitable {
    bool await_ready() const noexcept { return false; }
    template<typename Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) const
    {
        void* entry = nullptr;
        if constexpr (std::is_same_v<Promise, Routine::promise_type>)
            entry = handle.promise().entry;
        Detail::SuspendOn(handle, entry, static_cast<const Derived*>(this)->MakeWait());
    }
    void await_resume() const noexcept { }
};

struct NextFrame : WaitAwaitable<NextFrame> {
    Wait MakeWait() const;
};
struct EndOfFrame : WaitAwaitable<EndOfFrame> {
    Wait MakeWait() const;
};
struct WaitForSeconds : WaitAwaitable<WaitForSeconds> {
    explicit WaitForSeconds(double s)
        : seconds(s)
    {
    }
    Wait MakeWait() const;
    double seconds;
};
struct WaitForSecondsRealtime : WaitAwaitable<WaitForSecondsRealtime> {
    explicit WaitForSecondsRealtime(double s)
        : seconds(s)
    {
    }
    Wait MakeWait() const;
    double seconds;
};
struct WaitUntil : WaitAwaitable<WaitUntil> {
    explicit WaitUntil(std::function<bool()> p)
        : predicate(std::move(p))
    {
    }
    bool await_ready() const { return predicate(); }
    Wait MakeWait() const;
    std::function<bool()> predicate;
};
struct WaitWhile : WaitAwaitable<WaitWhile> {
    explicit WaitWhile(std::function<bool()> p)
        : predicate(std::move(p))
    {
    }
    bool await_ready() const { return !predicate(); }
    Wait MakeWait() const;
    std::function<bool()> predicate;
};

}
