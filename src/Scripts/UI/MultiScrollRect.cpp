/*
 * Overrides the scroll view's two position writers so that the other layers move along with
 * content 0. SetContents and SetContent keep the first list entry and the base class's content the
 * same, and SetContentAxisPosition relies on that when it takes content() as the place to share.
 */
#include "Scripts/UI/MultiScrollRect.h"

#include "Engine/UI/RectTransform.h"

namespace Corvane::Scripts::UI {

using Engine::Vector2;
using Engine::UI::RectTransform;

void MultiScrollRect::SetContents(const std::vector<RectTransform*>& contents)
{
    m_Contents.assign(contents.begin(), contents.end());
    ScrollRect::SetContent(contents.empty() ? nullptr : contents.front());
}

void MultiScrollRect::SetContent(RectTransform* content)
{
    if (m_Contents.empty())
        m_Contents.emplace_back(content);
    else
        m_Contents.front() = content;
    ScrollRect::SetContent(content);
}

void MultiScrollRect::SetContentAnchoredPosition(Vector2 position)
{
    for (const auto& handle : m_Contents) {
        RectTransform* rect = handle.get();
        if (!rect)
            continue;
        const Vector2 own = rect->anchoredPosition();
        // With only vertical scrolling, a layer at (5, 0) asked to go to (0, 120) ends at (5,
        // 120).
        const Vector2 target(horizontal() ? position.x : own.x, vertical() ? position.y : own.y);
        // Layers already in place are left alone, which also spares the bounds update.
        if (target != own) {
            rect->SetAnchoredPosition(target);
            UpdateBounds();
        }
    }
}

void MultiScrollRect::SetContentAxisPosition(int axis, float position)
{
    RectTransform* first = content();
    if (!first)
        return;
    // Every layer takes content 0's place, so layers that drifted apart line up again; a layer keeps its own
    // coordinate only on the other axis, and only when that axis does not scroll.
    Vector2 shared = first->anchoredPosition();
    shared[axis] = position;
    // Axis 0 is x and axis 1 is y, so this picks the one not being written.
    const int other = 1 - axis;
    const bool otherScrolls = other == 0 ? horizontal() : vertical();
    for (const auto& handle : m_Contents) {
        if (RectTransform* rect = handle.get()) {
            Vector2 target = shared;
            if (!otherScrolls)
                target[other] = rect->anchoredPosition()[other];
            rect->SetAnchoredPosition(target);
        }
    }
}

}
