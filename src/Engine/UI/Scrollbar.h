#pragma once
// A bar whose handle shows a value 0..1 and a size 0..1 (the visible part); dragging the handle or pressing the
// track sets the value. onValueChanged runs only on a real change; SetValueWithoutNotify does not run it.

#include "Engine/UI/IEventSystemHandlers.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/UIEvent.h"

namespace Engine::UI {

class RectTransform;

class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UIEvent<float> onValueChanged;

    float value() const { return m_value; }
    void SetValue(float value) { Set(value, Notify::Yes); }
    void SetValueWithoutNotify(float value) { Set(value, Notify::No); }
    float size() const { return m_size; }
    void SetSize(float size);
    Direction direction() const { return m_direction; }
    void SetDirection(Direction direction);
    RectTransform* handleRect() const { return m_handleRect.get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

private:
    enum class Notify { No, Yes };
    void Set(float value, Notify notify);
    void UpdateVisuals();
    void UpdateDrag(Vector2 screenPoint);
    int axis() const { return m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom; }

    float m_value = 0;
    float m_size = 0.2f;
    Direction m_direction = Direction::LeftToRight;
    WeakPtr<RectTransform> m_handleRect;
    float m_grabOffset = 0;
};

}
