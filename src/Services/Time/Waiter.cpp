/*
 * Turns a length in seconds into a count of frames by adding one fixed step after each awaited
 * frame.
 */
#include "Services/Time/Waiter.h"

#include "Engine/Core/Time.h"

namespace Corvane::Services::Time {

float Waiter::StepFor(float deltaTime)
{
    if (deltaTime > 0)
        return deltaTime;
    const float frame = Engine::Time::deltaTime();
    return frame > 0 ? frame : kFallbackFrameTime;
}

Engine::Routine Waiter::Proceed(float second, float deltaTime)
{
    const float step = StepFor(deltaTime);
    float elapsed = 0;
    // A `second` of 0 or less ends without waiting a frame.
    while (elapsed < second) {
        co_await Engine::NextFrame {};
        elapsed += step;
    }
}

}
