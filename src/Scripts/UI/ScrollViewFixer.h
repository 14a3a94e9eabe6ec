#pragma once
// Snaps a horizontal scroll view of pages (one child of its content per page) to the page a swipe points to:
// a swipe to the right shows the previous page, one to the left the next.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/IEventSystemHandlers.h"

namespace Engine::UI {
class RectTransform;
}

namespace Corvane::Scripts::UI {

class ScrollViewFixer : public Engine::Component, public Engine::UI::IEndDragHandler {
public:
    static constexpr float kSnapStep = 30;
    static constexpr float kPageOffset = 278;

    // Slides the content's left edge 30 a frame towards the current page, then puts it exactly there.
    Engine::Routine WaitAndReplaceScrollView(bool isLeft);

    void OnEndDrag(Engine::UI::PointerEventData& eventData) override;

    Engine::WeakPtr<Engine::UI::RectTransform> content;
    int currentIndex = 0;

protected:
    void Awake() override;

private:
    Engine::RoutineHandle m_snap;
};

}
