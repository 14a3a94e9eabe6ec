/*
 * Maps screen points into a rectangle's own space and hit-tests them there, so rotated and scaled
 * rectangles work too.
 */
#include "Engine/UI/RectTransformUtility.h"

namespace Engine::UI {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector2& localPoint)
{
    return rect.InverseTransformPoint(screenPoint, localPoint);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint)
{
    Vector2 local;
    // A transform that cannot be inverted contains no point.
    if (!rect.InverseTransformPoint(screenPoint, local))
        return false;
    const Rect r = rect.rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}
