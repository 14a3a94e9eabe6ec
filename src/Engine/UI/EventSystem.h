#pragma once
// Turns the frame's touches into pointer events on the UI, once a frame after input is read:
//   a touch begins:  raycast; pointer down to the first handler upwards (the press); the drag handler above is
//                    told of a potential drag; the selection moves to what was pressed (or is cleared)
//   it moves:        past the drag threshold (10 pixels) the drag begins; then drag events; a press that turns
//                    into a drag on another object is released and can no longer click
//   it ends:         pointer up to the press; a click when the press is the click handler under the finger now;
//                    end of drag
// The mouse wheel scrolls the first scroll handler under the pointer. Each finger is its own pointer.

#include "Engine/Core/Object.h"
#include "Engine/UI/PointerEventData.h"

#include <map>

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
    // Calls every active handler of type T on `object`; false when there was none.
    template<typename T, typename F>
    static bool Execute(GameObject* object, F&& call);

private:
    struct Pointer {
        PointerEventData data;
        WeakPtr<GameObject> press;
        WeakPtr<GameObject> drag;
    };
    void PointerDown(Pointer& pointer);
    void PointerMove(Pointer& pointer, bool moved);
    void PointerUp(Pointer& pointer);

    std::map<int, Pointer> m_pointers;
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
    for (auto& weak : handlers) {
        if (auto* component = weak.get(); component && component->isActiveAndEnabled())
            call(*dynamic_cast<T*>(component));
    }
    return !handlers.empty();
}
