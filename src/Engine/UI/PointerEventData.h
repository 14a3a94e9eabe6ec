#pragma once
// What a pointer event handler is told: where the pointer is and was pressed, what it pressed and drags, whether
// the press can still become a click. Positions are screen pixels, y up. The event system keeps one across frames
// for each finger: the objects in it are weak and read as null once destroyed.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "Engine/Render/Vector2.h"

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
    WeakPtr<GameObject> pointerCurrentRaycast; // top-most raycast target under the pointer now
    WeakPtr<GameObject> pointerPressRaycast;   // ... when it went down
    WeakPtr<GameObject> pointerPress;          // the object that took the press
    WeakPtr<GameObject> pointerDrag;           // the object that takes the drag
    bool used = false;

    void Use() { used = true; }
};

}
