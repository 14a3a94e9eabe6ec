/*
 * Answers touch and orientation queries from the shared input state and registers the function
 * that resets it.
 */
#include "Engine/Input/Input.h"

#include "Engine/Core/StaticStores.h"
#include "Engine/Render/Screen.h"

namespace Engine {

Touch Input::GetTouch(int index)
{
    if (index < 0 || index >= int(s_touches.size()))
        return Touch { -1, {}, {}, 0, TouchPhase::Ended };
    return s_touches[size_t(index)];
}

DeviceOrientation Input::deviceOrientation()
{
    // A square window counts as portrait.
    return Screen::width() > Screen::height() ? s_landscapeSide : DeviceOrientation::Portrait;
}

namespace {
// The initializer registers Reset during static initialization; the variable exists only for that
// effect.
[[maybe_unused]] const bool s_resetRegistered = StaticStores::Register(&Input::Reset);
}

void Input::Reset()
{
    s_touches.clear();
    s_keysDown.clear();
    s_keysHeld.clear();
    s_keysUp.clear();
    s_inputString.clear();
    s_mousePosition = {};
    s_scrollDelta = {};
    s_landscapeSide = DeviceOrientation::LandscapeLeft;
}

}
