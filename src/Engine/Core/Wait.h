#pragma once
// What a suspended routine or task waits for. Awaitables (NextFrame, WaitForSeconds, ...) fill one in; the routine
// scheduler checks it once a frame in the routine phase (EndOfFrame: at the end of the frame).

#include <coroutine>
#include <functional>

namespace Engine {

struct Wait {
    enum class Kind { None, NextFrame, EndOfFrame, ScaledSeconds, RealtimeSeconds, Until };
    Kind kind = Kind::None;
    double until = 0;            // time or real time at which the wait ends
    std::function<bool()> predicate;
    int setOnFrame = 0;          // a wait never ends in the frame phase that set it
};

namespace Detail {
// Registers `handle` to be resumed when `wait` ends. For a routine this updates its entry; for a task coroutine the
// scheduler keeps a free-standing waiter.
void SuspendOn(std::coroutine_handle<> handle, void* routineEntry, Wait wait);
}

}
