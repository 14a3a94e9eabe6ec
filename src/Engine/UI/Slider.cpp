/*
 * Turns pointer positions into a value within the range and shows that value through the fill and
 * the handle. A press or drag goes through UpdateDrag and SetNormalizedValue to Set, which clamps,
 * stores, redraws and then notifies. OnPointerDown leaves the grab point in m_offset for the drags
 * that follow, so each press has to set it anew.
 */
#include "Engine/UI/Slider.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Render/Mathf.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RectTransformUtility.h"

#include <cmath>

namespace Engine::UI {

void Slider::OnEnable()
{
    Selectable::OnEnable();
    // Brings the stored value into the range without telling listeners. Set returns early when
    // nothing changes, hence the separate UpdateVisuals below.
    Set(m_value, Notify::No);
    UpdateVisuals();
}

void Slider::SetMinValue(float value)
{
    if (value == m_minValue)
        return;
    m_minValue = value;
    // The value may survive a new range unchanged while its place on the track moves: 5 in 0..10
    // sits at 0.5, but in 0..20 at 0.25. So the visuals are updated even when Set does nothing.
    Set(m_value, Notify::Yes);
    UpdateVisuals();
}

void Slider::SetMaxValue(float value)
{
    if (value == m_maxValue)
        return;
    m_maxValue = value;
    Set(m_value, Notify::Yes);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value)
{
    if (value == m_wholeNumbers)
        return;
    m_wholeNumbers = value;
    Set(m_value, Notify::Yes);
    UpdateVisuals();
}

void Slider::SetDirection(Direction direction)
{
    if (direction == m_direction)
        return;
    m_direction = direction;
    UpdateVisuals();
}

float Slider::value() const { return m_wholeNumbers ? std::round(m_value) : m_value; }

float Slider::normalizedValue() const
{
    // With equal ends there is no span to divide by, so the position is defined as 0.
    if (Mathf::Approximately(m_minValue, m_maxValue))
        return 0;
    return Mathf::InverseLerp(m_minValue, m_maxValue, value());
}

// The position is clamped, then mapped to the range: 0.25 in 10..20 gives 12.5, which Set stores
// as 13 with whole numbers.
void Slider::SetNormalizedValue(float value) { SetValue(Mathf::LerpUnclamped(m_minValue, m_maxValue, Mathf::Clamp01(value))); }

void Slider::SetFillRect(RectTransform* rect)
{
    m_fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect)
{
    m_handleRect = rect;
    UpdateVisuals();
}

float Slider::ClampValue(float value) const
{
    // Ordering the ends first lets the range run backwards, with minValue above maxValue.
    float v = Mathf::Clamp(value, std::min(m_minValue, m_maxValue), std::max(m_minValue, m_maxValue));
    if (m_wholeNumbers)
        v = std::round(v);
    return v;
}

void Slider::Set(float input, Notify notify)
{
    const float v = ClampValue(input);
    // Compared after clamping, so pushing past an end is no change: at 1 in 0..1, a request for 5
    // becomes 1 and no listener runs.
    if (m_value == v)
        return;
    m_value = v;
    UpdateVisuals();
    if (notify == Notify::Yes)
        onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals()
{
    const int a = axis();
    const float n = normalizedValue();
    if (auto* fill = m_fillRect.get()) {
        auto* image = fill->gameObject()->GetComponent<Image>();
        if (image && image->type() == Image::Type::Filled) {
            image->SetFillAmount(n);
        } else {
            // Only the component along the slider's axis is changed; the other keeps its anchors.
            // At 0.3 the fill spans 0..0.3, or 0.7..1 when reversed.
            Vector2 min = fill->anchorMin(), max = fill->anchorMax();
            if (reversed()) {
                min[a] = 1 - n;
                max[a] = 1;
            } else {
                min[a] = 0;
                max[a] = n;
            }
            fill->SetAnchors(min, max);
        }
    }
    if (auto* handle = m_handleRect.get()) {
        Vector2 min = handle->anchorMin(), max = handle->anchorMax();
        // Both anchors meet at one point, so the handle moves along the track without being
        // stretched by it.
        min[a] = max[a] = reversed() ? 1 - n : n;
        handle->SetAnchors(min, max);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData)
{
    // The handle's or the fill's parent is the track the value runs along.
    RectTransform* track = nullptr;
    // The handle's parent comes first, then the fill's, then the slider's own rectangle.
    if (auto* handle = m_handleRect.get())
        track = handle->parentRect();
    if (!track) {
        if (auto* fill = m_fillRect.get())
            track = fill->parentRect();
    }
    if (!track)
        track = rectTransform();
    if (!track)
        return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, eventData.position, local))
        return;
    const Rect r = track->rect();
    const int a = axis();
    const float size = r.size()[a];
    if (size <= 0)
        return;
    // Distance from the track's start over its length: a track starting at -100 and 200 long,
    // touched at 50 with no offset, gives 150 / 200 = 0.75.
    float n = Mathf::Clamp01((local - m_offset - r.position())[a] / size);
    SetNormalizedValue(reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left)
        return;
    Selectable::OnPointerDown(eventData);
    // Clears the previous grab, which would otherwise shift a press made on the bare track.
    m_offset = {};
    auto* handle = m_handleRect.get();
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.position)) {
        // Grabbing the handle keeps it under the finger instead of jumping its centre there.
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, eventData.position, local))
            m_offset = local - handle->rect().center();
    } else {
        UpdateDrag(eventData);
    }
}

void Slider::OnPointerUp(PointerEventData& eventData)
{
    Selectable::OnPointerUp(eventData);
    // Runs for a left release even if the value never changed.
    if (eventData.button == PointerEventData::InputButton::Left)
        onPointerUp.Invoke();
}

void Slider::OnDrag(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left)
        return;
    UpdateDrag(eventData);
}

// Drags start without a threshold, so small movements can adjust the value too.
void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

}
