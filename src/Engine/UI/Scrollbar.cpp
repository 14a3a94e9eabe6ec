/*
 * Keeps a value and a handle size within 0..1 and shows them through the handle's anchors. Pointer
 * input runs the other way: UpdateDrag turns a screen point into a value, less the grab offset
 * that OnPointerDown stored.
 */
#include "Engine/UI/Scrollbar.h"

#include "Engine/Render/Mathf.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RectTransformUtility.h"

namespace Engine::UI {

void Scrollbar::Set(float value, Notify notify)
{
    value = Mathf::Clamp01(value);
    if (value == m_value)
        return;
    // Stored and drawn before notifying, so listeners find the handle in place.
    m_value = value;
    UpdateVisuals();
    if (notify == Notify::Yes)
        onValueChanged.Invoke(value);
}

void Scrollbar::SetSize(float size)
{
    size = Mathf::Clamp01(size);
    if (size == m_size)
        return;
    m_size = size;
    UpdateVisuals();
}

void Scrollbar::SetDirection(Direction direction)
{
    m_direction = direction;
    UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* rect)
{
    m_handleRect = rect;
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals()
{
    RectTransform* handle = m_handleRect.get();
    if (!handle)
        return;
    const int a = axis();
    // The handle travels only the track's free part: value 0.25 and size 0.2 give movement 0.2, so
    // anchors 0.2 to 0.4, or 0.6 to 0.8 when reversed.
    const float movement = Mathf::Clamp01(m_value) * (1 - m_size);
    Vector2 min = handle->anchorMin(), max = handle->anchorMax();
    if (reversed()) {
        min[a] = 1 - movement - m_size;
        max[a] = 1 - movement;
    } else {
        min[a] = movement;
        max[a] = movement + m_size;
    }
    handle->SetAnchors(min, max);
}

void Scrollbar::UpdateDrag(Vector2 screenPoint)
{
    RectTransform* handle = m_handleRect.get();
    RectTransform* track = handle ? handle->parentRect() : rectTransform();
    if (!track)
        return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, screenPoint, local))
        return;
    const Rect r = track->rect();
    const int a = axis();
    const float length = r.size()[a];
    const float remaining = length * (1 - m_size);
    if (remaining <= 0)
        return;
    // Track 200, size 0.2, pointer 100 from the start, no grab offset: 100 - 20 = 80, and 80 / 160
    // = 0.5.
    const float handleStart = local[a] - r.position()[a] - m_grabOffset - length * m_size / 2;
    const float v = handleStart / remaining;
    SetValue(reversed() ? 1 - v : v);
}

void Scrollbar::OnPointerDown(PointerEventData& eventData)
{
    Selectable::OnPointerDown(eventData);
    m_grabOffset = 0;
    RectTransform* handle = m_handleRect.get();
    // Pressing the handle keeps the pointer's distance from its centre, so a drag does not make it
    // jump; pressing elsewhere moves it towards the pointer.
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.position)) {
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, eventData.position, local))
            m_grabOffset = (local - handle->rect().center())[axis()];
    } else {
        UpdateDrag(eventData.position);
    }
}

void Scrollbar::OnBeginDrag(PointerEventData&) { }

void Scrollbar::OnDrag(PointerEventData& eventData)
{
    UpdateDrag(eventData.position);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

}
