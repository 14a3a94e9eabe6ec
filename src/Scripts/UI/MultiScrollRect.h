#pragma once
// The result text's scroll view: several stacked rectangles (the text and the layers drawn under or over it) move
// as one. Content 0 gives the scrollable bounds and is `content()`; every position the scroll view writes goes to
// all contents, in order. On an axis that scrolls they share the scrolled coordinate; on one that does not, each
// keeps its own. Drag, inertia, elastic spring, wheel, scroll bars and normalized positions are the engine's.
//
//     auto* scroll = view->gameObject()->AddComponent<MultiScrollRect>();
//     scroll->SetContents({ textRect, marksRect });   // bounds from textRect
//     scroll->SetHorizontal(false);
//
// Contents are weak handles: a destroyed layer is skipped; without content 0 the view ignores input.

#include "Engine/Core/Object.h"
#include "Engine/UI/ScrollRect.h"

#include <vector>

namespace Corvane::Scripts::UI {

class MultiScrollRect : public Engine::UI::ScrollRect {
public:
    const std::vector<Engine::WeakPtr<Engine::UI::RectTransform>>& contents() const { return m_Contents; }
    void SetContents(const std::vector<Engine::UI::RectTransform*>& contents);
    // Replaces content 0 only (the other layers stay).
    void SetContent(Engine::UI::RectTransform* content);

protected:
    void SetContentAnchoredPosition(Engine::Vector2 position) override;
    void SetContentAxisPosition(int axis, float position) override;

private:
    std::vector<Engine::WeakPtr<Engine::UI::RectTransform>> m_Contents;
};

}
