/*
 * Keeps three things in step: the switchEnabled flag, the track's colour and the knob's position.
 * Toggle settles all three; SetToggle reuses it after putting the knob at its end, so that no
 * slide starts. Between OnEnable and OnDisable the button's click leads to Toggle.
 */
#include "Scripts/UI/CorvaneSwitch.h"

#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

#include <cmath>

namespace Corvane::UI {

namespace {

Engine::UI::RectTransform* KnobRect(const Engine::WeakPtr<Engine::GameObject>& handle)
{
    return handle ? Engine::UI::RectTransform::Of(handle.get()) : nullptr;
}

}

void CorvaneSwitch::Awake()
{
    button = GetComponent<Engine::UI::Button>();
}

void CorvaneSwitch::OnEnable()
{
    if (auto* own = button.get()) {
        // The listener holds a weak pointer, so a click after this switch is gone does nothing.
        Engine::WeakPtr<CorvaneSwitch> self(this);
        m_clickListener = own->onClick.AddListener([self] {
            if (self)
                self->Toggle();
        });
    }
}

void CorvaneSwitch::OnDisable()
{
    if (auto* own = button.get(); own && m_clickListener)
        own->onClick.RemoveListener(m_clickListener);
    // Zero stands for no listener, so a second OnDisable removes nothing.
    m_clickListener = 0;
}

void CorvaneSwitch::Toggle()
{
    // A slide still running would fight the new one and could leave the knob mid-way or at the wrong end.
    m_animation.Stop();
    switchEnabled = !switchEnabled;
    if (switchEnabled) {
        PaintTrack(enabledBackgroundColor);
        if (!KnobAt(-handlePosX))
            m_animation = StartCoroutine(AnimateToggleTo(true));
    } else {
        PaintTrack(disabledBackgroundColor);
        if (!KnobAt(handlePosX))
            m_animation = StartCoroutine(AnimateToggleTo(false));
    }
}

void CorvaneSwitch::SetToggle(bool isOn)
{
    m_animation.Stop();
    const float end = isOn ? -handlePosX : handlePosX;
    if (!KnobAt(end))
        SetKnobX(end);
    // The flag is set to the opposite because Toggle flips it. With handlePosX -20 and isOn true,
    // the knob goes to 20, the flag to false and then to true, and the knob is already where
    // Toggle wants it.
    switchEnabled = !isOn;
    Toggle();
}

Engine::Routine CorvaneSwitch::AnimateToggleTo(bool state)
{
    auto* knob = KnobRect(handle);
    if (!knob)
        co_return;
    float x = knob->anchoredPosition().x;
    // With handlePosX -20 the step is 5, so the knob goes from -20 to 20 in 8 steps. The on slide
    // moves towards larger x, which requires a negative handlePosX.
    const float step = std::fabs(handlePosX) * 0.25f;
    const float target = state ? -handlePosX : handlePosX;
    while (state ? x < target : x > target) {
        x += state ? step : -step;
        SetKnobX(x);
        co_await Engine::NextFrame {};
    }
}

void CorvaneSwitch::PaintTrack(const Engine::Color& color) const
{
    if (!backGround)
        return;
    if (auto* image = backGround->GetComponent<Engine::UI::Image>())
        image->SetColor(color);
}

bool CorvaneSwitch::KnobAt(float x) const
{
    auto* knob = KnobRect(handle);
    // A missing knob counts as already there, so no slide is started for it.
    if (!knob)
        return true;
    const float d = knob->anchoredPosition().x - x;
    return d * d < 1e-10f;
}

void CorvaneSwitch::SetKnobX(float x) const
{
    if (auto* knob = KnobRect(handle))
        knob->SetAnchoredPosition({ x, knob->anchoredPosition().y });
}

}
