/*
 * Process drives everything here: it matches the frame's touches against m_pointers, where a
 * finger's press, drag and last raycast survive from one frame to the next. A new touch goes to
 * PointerDown, a known one to PointerMove, and an ended or missing one to PointerUp, after which
 * its entry is erased. These steps pick a target with GetEventHandler and call it through Execute,
 * which can run code that changes the selection or the pointer data, so state is read again after
 * such calls.
 */
#include "Engine/UI/EventSystem.h"

#include "Engine/Input/Input.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/IEventSystemHandlers.h"
#include "Engine/UI/Selectable.h"

namespace Engine::UI {

namespace {
EventSystem* s_current = nullptr;
}

// Event systems nest: the newest becomes current and remembers the one before it, which its
// destructor puts back. They therefore have to be destroyed in the reverse order of construction.
EventSystem::EventSystem()
    : m_previous(s_current)
{
    s_current = this;
}

EventSystem::~EventSystem() { s_current = m_previous; }

EventSystem* EventSystem::current() { return s_current; }

void EventSystem::SetSelectedGameObject(GameObject* object)
{
    if (object == m_selected.get())
        return;
    GameObject* previous = m_selected.get();
    // The new selection is stored before any handler runs, so an OnDeselect that asks for the
    // current selection already sees the new object.
    m_selected = object;
    Execute<IDeselectHandler>(previous, [](IDeselectHandler& h) { h.OnDeselect(); });
    // OnDeselect may itself have selected something else; the outer call then sends no OnSelect
    // for an object that is no longer selected.
    if (object == m_selected.get())
        Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

// Execute asks this per component, so a greyed-out Selectable does not silence another handler on
// the same object that is not a Selectable.
bool EventSystem::TakesPointerEvents(const Component& handler)
{
    const auto* selectable = dynamic_cast<const Selectable*>(&handler);
    return !selectable || (selectable->isActiveAndEnabled() && selectable->IsInteractable());
}

bool EventSystem::IsPointerOverGameObject() const
{
    // Touches answer from the raycast stored during the last Process; only when none of them is
    // over an object is a fresh raycast made at the mouse position.
    for (auto& [id, pointer] : m_pointers) {
        if (pointer.pointerCurrentRaycast)
            return true;
    }
    return GraphicRaycaster::RaycastTop(Input::mousePosition()) != nullptr;
}

void EventSystem::Process()
{
    for (const Touch& touch : Input::touches()) {
        if (touch.phase == TouchPhase::Began) {
            PointerEventData pointer;
            pointer.pointerId = touch.fingerId;
            pointer.position = touch.position;
            pointer.clickCount = touch.tapCount;
            // A finger id that begins again replaces any leftover entry. PointerDown gets the
            // stored element, not the local copy, because the press and drag it records must last
            // until later frames.
            auto [it, inserted] = m_pointers.insert_or_assign(touch.fingerId, pointer);
            PointerDown(it->second);
            continue;
        }
        // A touch whose beginning was not seen here has no entry and is ignored until it begins
        // anew.
        auto it = m_pointers.find(touch.fingerId);
        if (it == m_pointers.end())
            continue;
        PointerEventData& pointer = it->second;
        // The delta has to be taken before the position is overwritten: from (100, 100) to (100,
        // 112) it is (0, 12).
        pointer.delta = touch.position - pointer.position;
        pointer.position = touch.position;
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            // The final move comes before the release: it refreshes the raycast that PointerUp
            // compares with the press, and delivers the last stretch of a drag.
            PointerMove(pointer, pointer.delta.sqrMagnitude() > 0);
            PointerUp(pointer);
            m_pointers.erase(touch.fingerId);
        } else {
            PointerMove(pointer, touch.phase == TouchPhase::Moved);
        }
    }
    // Pointers whose touch vanished without ending are released.
    for (auto it = m_pointers.begin(); it != m_pointers.end();) {
        bool present = false;
        for (const Touch& touch : Input::touches())
            present = present || touch.fingerId == it->first;
        if (!present) {
            PointerUp(it->second);
            it = m_pointers.erase(it);
        } else {
            ++it;
        }
    }

    const Vector2 scroll = Input::mouseScrollDelta();
    if (scroll.sqrMagnitude() > 0) {
        // The wheel uses a temporary pointer that is not kept in m_pointers, so it neither
        // disturbs a finger's press nor counts in IsPointerOverGameObject.
        PointerEventData data;
        data.pointerId = -1;
        data.position = Input::mousePosition();
        data.scrollDelta = scroll;
        data.pointerCurrentRaycast = GraphicRaycaster::RaycastTop(data.position);
        GameObject* handler = GetEventHandler<IScrollHandler>(data.pointerCurrentRaycast.get());
        Execute<IScrollHandler>(handler, [&](IScrollHandler& h) { h.OnScroll(data); });
    }
}

void EventSystem::PointerDown(PointerEventData& data)
{
    data.pressPosition = data.position;
    data.delta = {};
    data.eligibleForClick = true;
    data.dragging = false;
    data.useDragThreshold = true;
    GameObject* over = GraphicRaycaster::RaycastTop(data.position);
    data.pointerCurrentRaycast = over;
    data.pointerPressRaycast = over;

    // Only the clearing happens here, and only if the press lands outside the selected object;
    // pressing inside it, even on a child without its own select handler, keeps the selection.
    if (GetEventHandler<ISelectHandler>(over) != m_selected.get())
        SetSelectedGameObject(nullptr);

    GameObject* press = GetEventHandler<IPointerDownHandler>(over);
    if (press)
        Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    else
        press = GetEventHandler<IPointerClickHandler>(over);
    data.pointerPress = press;

    GameObject* drag = GetEventHandler<IDragHandler>(over);
    data.pointerDrag = drag;
    if (drag)
        Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::PointerMove(PointerEventData& data, bool moved)
{
    // The raycast is refreshed even for a finger that drags nothing, since the click test on
    // release depends on it.
    data.pointerCurrentRaycast = GraphicRaycaster::RaycastTop(data.position);
    GameObject* drag = data.pointerDrag.get();
    if (!drag || !moved)
        return;
    if (!data.dragging) {
        const float threshold = data.useDragThreshold ? kDragThreshold : 0;
        // Squared lengths are compared. With a threshold of 10, an offset of (6, 7) gives 85 and
        // waits, while (6, 8) gives exactly 100 and starts the drag.
        if ((data.position - data.pressPosition).sqrMagnitude() < threshold * threshold)
            return;
        data.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    // pointerDrag is read again because OnBeginDrag may have changed it. When press and drag are
    // the same object, the press is kept and may still click on release.
    if (GameObject* press = data.pointerPress.get(); press && press != data.pointerDrag.get()) {
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress.reset();
    }
    if (GameObject* dragNow = data.pointerDrag.get())
        Execute<IDragHandler>(dragNow, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::PointerUp(PointerEventData& data)
{
    GameObject* press = data.pointerPress.get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The click needs the same handler at both ends: sliding off a button before release gives it
    // pointer up but no click. Pointer up comes first, then the click, then the end of the drag.
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(data.pointerCurrentRaycast.get());
    if (press && press == clickHandler && data.eligibleForClick)
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (GameObject* drag = data.pointerDrag.get(); drag && data.dragging)
        Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.dragging = false;
    data.pointerPress.reset();
    data.pointerDrag.reset();
}

}
