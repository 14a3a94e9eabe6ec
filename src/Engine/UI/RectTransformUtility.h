#pragma once
// Screen <-> local conversion on a screen-space canvas (world units are screen pixels, y up).

#include "Engine/UI/RectTransform.h"

namespace Engine::UI {

// Screen <-> local conversion on a screen-space canvas (world units are screen pixels, y up).
class RectTransformUtility {
public:
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
    static Vector2 WorldToScreenPoint(Vector3 world) { return Vector2(world); }
};

}
