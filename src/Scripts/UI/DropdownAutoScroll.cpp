/*
 * Watches the drop-down and, when it is first seen open, starts a coroutine that scrolls the list
 * to the chosen option.
 */
#include "Scripts/UI/DropdownAutoScroll.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/ScrollRect.h"

namespace Corvane::Scripts::UI {

void DropdownAutoScroll::Update()
{
    auto* list = dropdown.get();
    if (!list)
        return;
    const bool expanded = list->IsExpanded();
    if (expanded && !wasDropDownExpended)
        static_cast<void>(StartCoroutine(ScrollToSelectedOption()));
    // Remembering the last state gives one scroll for each opening instead of one for each frame.
    wasDropDownExpended = expanded;
}

void DropdownAutoScroll::OnDropdownOpened()
{
    static_cast<void>(StartCoroutine(ScrollToSelectedOption()));
}

Engine::Routine DropdownAutoScroll::ScrollToSelectedOption()
{
    co_await Engine::NextFrame {};
    // The drop-down is fetched after the wait, not before, as it may have been destroyed
    // meanwhile.
    auto* list = dropdown.get();
    if (!list)
        co_return;
    // The open list is created below the drop-down it belongs to.
    auto* open = list->gameObject()->FindChild("Dropdown List");
    if (!open)
        co_return;
    scrollRect = open->GetComponentInChildren<Engine::UI::ScrollRect>();
    if (!scrollRect)
        co_return;
    const int count = static_cast<int>(list->options().size());
    // The scale runs from 1 at the top to 0 at the bottom: of 5 options, index 1 gives 1 - 1/4 =
    // 0.75. A single option would divide by zero, so it takes the top position directly.
    const float position = count <= 1 ? 1.0f : 1.0f - static_cast<float>(list->value()) / static_cast<float>(count - 1);
    scrollRect->SetVerticalNormalizedPosition(position);
}

}
