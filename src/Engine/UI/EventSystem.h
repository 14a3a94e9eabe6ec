#pragma once
// Turns the frame's touches into pointer events on the UI, once a frame after input is read:
//   a touch begins:  raycast; pointer down to the first handler upwards (the press); the drag handler above is
//                    told of a potential drag; the selection moves to what was pressed (or is cleared)
//   it moves:        past the drag threshold (10 pixels) the drag begins; then drag events; a press that turns
//                    into a drag on another object is released and can no longer click
//   it ends:         pointer up to the press; a click when the press is the click handler under the finger now;
//                    end of drag
// The mouse wheel scrolls the first scroll handler under the pointer. Each finger is its own pointer.
//
// Pointer events reach a Selectable only while it is interactable (its own flag and every canvas group above it)
// and enabled: the widgets keep no guard of their own. A handler that cannot take them still holds the event (it
// does not fall through to its parent), as a greyed-out button swallows its taps. Every handler runs guarded:
// a throw is logged with its object, component and handler, and the event system goes on.

#include "Engine/Core/HookGuard.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/IEventSystemHandlers.h"
#include "Engine/UI/PointerEventData.h"

#include <map>
#include <type_traits>

namespace Engine {
class GameObject;
}

namespace Engine::UI {

class EventSystem {
public:
    static constexpr float kDragThreshold = 10;

    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem* current();

    void Process();

    GameObject* currentSelectedGameObject() const { return m_selected.get(); }
    void SetSelectedGameObject(GameObject* object);
    bool IsPointerOverGameObject() const;

    // The nearest object from `object` upwards with an active handler of type T, or null.
    template<typename T>
    static GameObject* GetEventHandler(GameObject* object);
    // Calls every active handler of type T on `object` (pointer events: only those that take them now); false
    // when there was none.
    template<typename T, typename F>
    static bool Execute(GameObject* object, F&& call);

    // Whether `handler` takes pointer events now: a Selectable only while it is interactable. Widgets that act
    // "as a finger would" from code (Button::Press, Dropdown::Show) ask the same.
    static bool TakesPointerEvents(const Component& handler);

private:
    template<typename T>
    static constexpr const char* HandlerName();

    void PointerDown(PointerEventData& data);
    void PointerMove(PointerEventData& data, bool moved);
    void PointerUp(PointerEventData& data);

    std::map<int, PointerEventData> m_pointers;
    WeakPtr<GameObject> m_selected;
    EventSystem* m_previous = nullptr;
};

}

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"

template<typename T>
Engine::GameObject* Engine::UI::EventSystem::GetEventHandler(GameObject* object)
{
    for (GameObject* at = object; at; at = at->parent()) {
        for (auto& component : at->components()) {
            if (dynamic_cast<T*>(component.get()) && !component->isDestroyed() && component->isActiveAndEnabled())
                return at;
        }
    }
    return nullptr;
}

template<typename T, typename F>
bool Engine::UI::EventSystem::Execute(GameObject* object, F&& call)
{
    if (!object)
        return false;
    std::vector<WeakPtr<Component>> handlers;
    for (auto& component : object->components()) {
        if (dynamic_cast<T*>(component.get()) && !component->isDestroyed() && component->isActiveAndEnabled())
            handlers.emplace_back(component.get());
    }
    constexpr bool pointerEvent = !std::is_same_v<T, ISelectHandler> && !std::is_same_v<T, IDeselectHandler>;
    for (auto& weak : handlers) {
        auto* component = weak.get();
        if (!component || !component->isActiveAndEnabled())
            continue;
        if (pointerEvent && !TakesPointerEvents(*component))
            continue;
        HookGuard::Run(component, HandlerName<T>(), [&] { call(*dynamic_cast<T*>(component)); });
    }
    return !handlers.empty();
}

template<typename T>
constexpr const char* Engine::UI::EventSystem::HandlerName()
{
    if constexpr (std::is_same_v<T, IPointerDownHandler>)
        return "OnPointerDown";
    else if constexpr (std::is_same_v<T, IPointerUpHandler>)
        return "OnPointerUp";
    else if constexpr (std::is_same_v<T, IPointerClickHandler>)
        return "OnPointerClick";
    else if constexpr (std::is_same_v<T, IInitializePotentialDragHandler>)
        return "OnInitializePotentialDrag";
    else if constexpr (std::is_same_v<T, IBeginDragHandler>)
        return "OnBeginDrag";
    else if constexpr (std::is_same_v<T, IDragHandler>)
        return "OnDrag";
    else if constexpr (std::is_same_v<T, IEndDragHandler>)
        return "OnEndDrag";
    else if constexpr (std::is_same_v<T, IScrollHandler>)
        return "OnScroll";
    else if constexpr (std::is_same_v<T, ISelectHandler>)
        return "OnSelect";
    else if constexpr (std::is_same_v<T, IDeselectHandler>)
        return "OnDeselect";
    else
        return "an event handler";
}
