#pragma once
// One finger on the screen in this frame. Positions are screen pixels, y up from the bottom-left corner.

#include "Engine/Render/Vector2.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    // Movement since the previous frame.
    Vector2 deltaPosition;
    // Taps in quick succession at about the same place: 2 for the second tap of a double tap.
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

}
