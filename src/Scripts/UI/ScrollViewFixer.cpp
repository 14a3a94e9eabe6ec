/*
 * Turns the end of a drag into a page index and slides the content there. Awake takes the content
 * from the scroll view on the same object. OnEndDrag moves currentIndex by at most one page, held
 * between the first and last child, and starts WaitAndReplaceScrollView, which steps the left edge
 * frame by frame.
 */
#include "Scripts/UI/ScrollViewFixer.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace Corvane::Scripts::UI {

void ScrollViewFixer::Awake()
{
    if (auto* scroll = GetComponent<Engine::UI::ScrollRect>())
        content = scroll->content();
}

void ScrollViewFixer::OnEndDrag(Engine::UI::PointerEventData& eventData)
{
    auto* pages = content.get();
    if (!pages || pages->gameObject()->childCount() == 0)
        return;
    const Engine::Vector2 movement = (eventData.position - eventData.pressPosition).normalized();
    bool isLeft = false;
    // Only a mostly horizontal drag changes the page; after another one the current page is put
    // back.
    if (std::fabs(movement.x) > std::fabs(movement.y)) {
        if (movement.x > 0) {
            currentIndex = std::max(0, currentIndex - 1);
        } else {
            const int last = static_cast<int>(pages->gameObject()->childCount()) - 1;
            currentIndex = std::min(last, currentIndex + 1);
            isLeft = true;
        }
    }
    // A snap still sliding towards the previous page would fight this one.
    m_snap.Stop();
    m_snap = StartCoroutine(WaitAndReplaceScrollView(isLeft));
}

Engine::Routine ScrollViewFixer::WaitAndReplaceScrollView(bool isLeft)
{
    auto* pages = content.get();
    if (!pages)
        co_return;
    auto* page = Engine::UI::RectTransform::Of(pages->gameObject()->GetChild(static_cast<size_t>(std::max(0, currentIndex))));
    if (!page)
        co_return;
    // A page at x 1000 gives a target of -(1000 - 278) = -722.
    const float target = -(page->anchoredPosition().x - kPageOffset);
    auto left = [&] { return pages->offsetMin().x; };
    auto moveTo = [&](float x) { pages->SetOffsetMin({ x, pages->offsetMin().y }); };
    if (isLeft) {
        while (left() > target) {
            moveTo(left() - kSnapStep);
            co_await Engine::EndOfFrame {};
        }
    } else {
        while (left() < target) {
            moveTo(left() + kSnapStep);
            co_await Engine::EndOfFrame {};
        }
    }
    // The steps can pass the target by less than one step, and a loop may not run at all; both
    // cases end exactly here.
    moveTo(target);
}

}
