#pragma once
// A wait counted in frames: Proceed(second, deltaTime) lasts as many frames as it takes `deltaTime`, added once a
// frame in single precision, to reach `second`. The step is the one given at the call, not each frame's own time,
// so the length in frames is known when the wait starts: Proceed(3, 0.02f) lasts 151 frames.
//
//   co_await waiter.Proceed(3, Engine::Time::deltaTime());
//
// A step of 0 or less could never reach `second`: the current frame time is used instead, and 1/30 s when that is
// 0 too, so the wait always ends. Main thread only; await it from a routine.

#include "Engine/Core/Routine.h"

namespace Corvane::Services::Time {

class Waiter {
public:
    static constexpr float kFallbackFrameTime = 1.0f / 30.0f;

    Engine::Routine Proceed(float second, float deltaTime);
    // The step Proceed adds each frame for a given `deltaTime`.
    static float StepFor(float deltaTime);
};

}
