#pragma once
// The input state of the current frame, read by components: touches, keys, typed text, the mouse wheel, the
// device orientation. Written once a frame by the input source (DesktopInput) before the components update.
//
// On a desktop the left mouse button is one touch (finger 0) and Ctrl + wheel a two-finger pinch about the pointer.

#include "Engine/Input/DeviceOrientation.h"
#include "Engine/Input/KeyCode.h"
#include "Engine/Input/Touch.h"

#include <set>
#include <string>
#include <vector>

namespace Engine {

class Input {
public:
    static int touchCount() { return int(s_touches.size()); }
    // The touch at `index` (0 .. touchCount - 1); an out-of-range index gives an ended touch at (0, 0).
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches() { return s_touches; }

    static bool GetKeyDown(KeyCode key) { return s_keysDown.count(key) != 0; }
    static bool GetKey(KeyCode key) { return s_keysHeld.count(key) != 0; }
    static bool GetKeyUp(KeyCode key) { return s_keysUp.count(key) != 0; }
    // UTF-8 text typed in this frame.
    static const std::string& inputString() { return s_inputString; }

    static Vector2 mousePosition() { return s_mousePosition; }
    // Wheel movement in this frame (y > 0 away from the user), pinches excluded.
    static Vector2 mouseScrollDelta() { return s_scrollDelta; }

    static DeviceOrientation deviceOrientation();

    // Clears everything (a fresh runtime in tests).
    static void Reset();

private:
    friend class DesktopInput;
    static inline std::vector<Touch> s_touches;
    static inline std::set<KeyCode> s_keysDown;
    static inline std::set<KeyCode> s_keysHeld;
    static inline std::set<KeyCode> s_keysUp;
    static inline std::string s_inputString;
    static inline Vector2 s_mousePosition;
    static inline Vector2 s_scrollDelta;
    static inline DeviceOrientation s_landscapeSide = DeviceOrientation::LandscapeLeft;
};

}
