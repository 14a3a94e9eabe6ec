#pragma once
// What a pointer event handler is told: where the pointer is and was pressed, what it pressed and drags, whether
// the press can still become a click. Positions are screen pixels, y up.

#include "Engine/Render/Vector2.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

struct PointerEventData {
    enum class InputButton { Left, Right, Middle };

    int pointerId = 0;
    InputButton button = InputButton::Left;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    int clickCount = 1;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    GameObject* pointerCurrentRaycast = nullptr; // top-most raycast target under the pointer now
    GameObject* pointerPressRaycast = nullptr;   // ... when it went down
    GameObject* pointerPress = nullptr;          // the object that took the press
    GameObject* pointerDrag = nullptr;           // the object that takes the drag
    bool used = false;

    void Use() { used = true; }
};

}
