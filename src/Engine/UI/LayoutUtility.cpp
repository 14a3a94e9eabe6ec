/*
 * Answers what size an object wants by asking its active layout elements through
 * GetLayoutProperty, one property at a time. Axis 0 reads widths and any other axis heights.
 */
#include "Engine/UI/LayoutUtility.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/ILayoutElement.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>
#include <climits>
#include <functional>

namespace Engine::UI {

namespace {

// Priority is settled per property among elements that have an opinion. With 50 at priority 0 and
// -1 at priority 1 the result is 50, as the negative value is skipped before maxPriority rises;
// with 30 at priority 1 it is 30, though smaller. A null rectangle gives 0, and no opinion at all
// gives the fallback.
float GetLayoutProperty(const RectTransform* rect, const std::function<float(const ILayoutElement&)>& property, float fallback)
{
    if (!rect || !rect->gameObject())
        return 0;
    float value = fallback;
    int maxPriority = INT_MIN;
    for (auto& component : rect->gameObject()->components()) {
        auto* element = dynamic_cast<ILayoutElement*>(component.get());
        if (!element || component->isDestroyed() || !component->isActiveAndEnabled())
            continue;
        const int priority = element->layoutPriority();
        if (priority < maxPriority)
            continue;
        const float prop = property(*element);
        if (prop < 0)
            continue;
        if (priority > maxPriority) {
            value = prop;
            maxPriority = priority;
        } else if (prop > value) {
            value = prop;
        }
    }
    return value;
}

}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis)
{
    return axis == 0 ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                     : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis)
{
    // The preferred size is never below the minimum: a minimum of 100 and a preferred 80 give 100.
    if (axis == 0)
        return std::max(GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0),
            GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0));
    return std::max(GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0),
        GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis)
{
    return axis == 0 ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                     : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

}
