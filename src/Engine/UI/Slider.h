#pragma once
// A value between minValue and maxValue set by dragging along the slider (or pressing on it). wholeNumbers rounds
// the value. onValueChanged(value) runs only when the value really changes; SetValueWithoutNotify does not run
// it; onPointerUp runs when the finger leaves the slider. The fill rectangle's anchors (or a filled image's fill
// amount) and the handle's anchors follow the normalized value.

#include "Engine/UI/IEventSystemHandlers.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/UIEvent.h"

namespace Engine::UI {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UIEvent<float> onValueChanged;
    UIEvent<> onPointerUp;

    float minValue() const { return m_minValue; }
    void SetMinValue(float value);
    float maxValue() const { return m_maxValue; }
    void SetMaxValue(float value);
    bool wholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool value);
    Direction direction() const { return m_direction; }
    void SetDirection(Direction direction);
    float value() const;
    void SetValue(float value) { Set(value, Notify::Yes); }
    void SetValueWithoutNotify(float value) { Set(value, Notify::No); }
    float normalizedValue() const;
    void SetNormalizedValue(float value);

    RectTransform* fillRect() const { return m_fillRect.get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* handleRect() const { return m_handleRect.get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    enum class Notify { No, Yes };
    void Set(float value, Notify notify);
    float ClampValue(float value) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    int axis() const { return m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom; }

    float m_minValue = 0;
    float m_maxValue = 1;
    bool m_wholeNumbers = false;
    float m_value = 0;
    Direction m_direction = Direction::LeftToRight;
    WeakPtr<RectTransform> m_fillRect;
    WeakPtr<RectTransform> m_handleRect;
    Vector2 m_offset;
};

}
