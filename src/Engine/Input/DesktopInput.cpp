/*
 * Queues window events as they arrive and, once a frame, replays them in order into the shared
 * input state. BeginFrame ages the last frame's touches, clears the one-frame values and feeds
 * events to Apply until one is refused because it would hide an earlier change in the same frame;
 * that event and those behind it stay queued. StepPinch then moves the two simulated fingers, and
 * the finished touch list is copied out last.
 */
#include "Engine/Input/DesktopInput.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr int kMouseFinger = 0;
constexpr int kPinchFingers[2] = { 1, 2 };

// Names without a match give None, which Apply takes as a key to ignore.
KeyCode KeyFromName(const std::string& name)
{
    if (name == "Escape" || name == "AC Back")
        return KeyCode::Escape;
    if (name == "Return")
        return KeyCode::Return;
    if (name == "Keypad Enter")
        return KeyCode::KeypadEnter;
    if (name == "Backspace")
        return KeyCode::Backspace;
    if (name == "Delete")
        return KeyCode::Delete;
    if (name == "Tab")
        return KeyCode::Tab;
    if (name == "Left")
        return KeyCode::LeftArrow;
    if (name == "Right")
        return KeyCode::RightArrow;
    if (name == "Home")
        return KeyCode::Home;
    if (name == "End")
        return KeyCode::End;
    return KeyCode::None;
}

// The pointer leads into the vector, so an insert or erase invalidates it; null when the finger is
// not down.
Touch* FindTouch(std::vector<Touch>& touches, int finger)
{
    for (auto& touch : touches) {
        if (touch.fingerId == finger)
            return &touch;
    }
    return nullptr;
}

}

DesktopInput::DesktopInput(Runtime* runtime)
    : m_runtime(runtime)
{
}

void DesktopInput::HandleEvent(const Platform::WindowEvent& event) { m_queue.push_back(event); }

void DesktopInput::SetLandscapeSide(DeviceOrientation side)
{
    if (side == DeviceOrientation::LandscapeLeft || side == DeviceOrientation::LandscapeRight)
        Input::s_landscapeSide = side;
}

void DesktopInput::StartPinch(Vector2 center, float scale)
{
    // Written as a negation so that NaN is refused along with zero and negative scales.
    if (!(scale > 0) || !std::isfinite(scale))
        return;
    // A running pinch keeps its first center; later calls only multiply the pending scale, so two
    // steps of 1.1 give 1.21.
    if (!m_pinch.active) {
        m_pinch = Pinch {};
        m_pinch.active = true;
        m_pinch.beganPending = true;
        m_pinch.center = center;
    }
    m_pinch.pendingScale *= scale;
}

void DesktopInput::BeginFrame(int screenHeight)
{
    // Ended touches were visible for one frame and go now. This must come before the loop below,
    // which would turn them back into stationary ones.
    std::erase_if(m_touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& touch : m_touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
    // Held keys are left alone, since they last until their key-up event.
    Input::s_keysDown.clear();
    Input::s_keysUp.clear();
    Input::s_inputString.clear();
    Input::s_scrollDelta = {};

    while (!m_queue.empty()) {
        // A refused event stays at the front, so the order of events is kept across frames.
        if (!Apply(m_queue.front(), screenHeight))
            break; // the rest waits for the next frame
        m_queue.pop_front();
    }
    // Runs after the events so that this frame's wheel steps count, and before the copy so that
    // readers see the moved fingers.
    StepPinch();
    Input::s_touches = m_touches;
}

bool DesktopInput::Apply(const Platform::WindowEvent& event, int screenHeight)
{
    using Type = Platform::WindowEvent::Type;
    // Flips y to run upwards: with a height of 600, window row 0 becomes 599 and row 599 becomes
    // 0.
    const Vector2 position(float(event.x), float(screenHeight - 1 - event.y));
    Touch* mouse = FindTouch(m_touches, kMouseFinger);
    switch (event.type) {
    case Type::MouseMove:
        Input::s_mousePosition = position;
        if (mouse && mouse->phase != TouchPhase::Ended && position != mouse->position) {
            // Several moves in one frame add up to one delta. A touch that began in this frame
            // stays Began, so its start is not hidden.
            mouse->deltaPosition += position - mouse->position;
            mouse->position = position;
            if (mouse->phase != TouchPhase::Began)
                mouse->phase = TouchPhase::Moved;
        }
        return true;
    case Type::MouseDown: {
        if (event.button != 1)
            return true;
        // A press while the button is already down is dropped; one after a release in this frame
        // is refused and retried.
        if (mouse)
            return mouse->phase != TouchPhase::Ended; // a new press after a release waits a frame
        Input::s_mousePosition = position;
        const float now = Time::unscaledTime();
        // Compared with the previous tap, not the first of the series, so a third quick tap counts
        // 3. The initial time of -1000 keeps the first press from counting as a repeat.
        const bool repeat = now - m_lastTapTime <= kTapInterval + Time::kEpsilon && Vector2::Distance(position, m_lastTapPosition) <= kTapDistance;
        m_lastTapCount = repeat ? m_lastTapCount + 1 : 1;
        m_lastTapTime = now;
        m_lastTapPosition = position;
        // Put at the front so the mouse has index 0 even while pinch fingers exist. The insert
        // leaves the pointer found above invalid.
        m_touches.insert(m_touches.begin(), Touch { kMouseFinger, position, {}, m_lastTapCount, TouchPhase::Began });
        return true;
    }
    case Type::MouseUp:
        if (event.button != 1 || !mouse)
            return true;
        // BeginFrame makes the touch Stationary in the next frame, and the retried release then
        // passes.
        if (mouse->phase == TouchPhase::Began)
            return false; // seen down for one frame first
        if (position != mouse->position) {
            mouse->deltaPosition += position - mouse->position;
            mouse->position = position;
        }
        mouse->phase = TouchPhase::Ended;
        return true;
    case Type::MouseWheel:
        // The step is a power, so opposite turns cancel: wheelY 1 gives 1.1 and -1 gives about
        // 0.909.
        if (event.ctrl)
            StartPinch(Input::s_mousePosition, std::pow(kPinchStepPerWheel, event.wheelY));
        else
            Input::s_scrollDelta.y += event.wheelY;
        return true;
    case Type::KeyDown: {
        const KeyCode key = KeyFromName(event.key);
        if (key == KeyCode::None)
            return true;
        // Down and up of one key never share a frame. A further down event for a held key marks it
        // as pressed again.
        if (Input::s_keysUp.count(key))
            return false;
        Input::s_keysDown.insert(key);
        Input::s_keysHeld.insert(key);
        return true;
    }
    case Type::KeyUp: {
        const KeyCode key = KeyFromName(event.key);
        if (key == KeyCode::None)
            return true;
        if (Input::s_keysDown.count(key))
            return false;
        Input::s_keysUp.insert(key);
        Input::s_keysHeld.erase(key);
        return true;
    }
    case Type::TextInput:
        Input::s_inputString += event.text;
        return true;
    case Type::FocusGained:
    case Type::FocusLost:
        if (m_runtime)
            m_runtime->SetApplicationFocus(event.type == Type::FocusGained);
        return true;
    case Type::Quit:
    case Type::Resized:
        return true;
    }
    return true;
}

void DesktopInput::StepPinch()
{
    if (!m_pinch.active)
        return;
    const Vector2 half(m_pinch.distance / 2, 0);
    // The fingers only appear in this frame; the scale gathered so far waits for the next, so the
    // touch-down is seen at the starting distance.
    if (m_pinch.beganPending) {
        m_pinch.beganPending = false;
        m_touches.push_back(Touch { kPinchFingers[0], m_pinch.center - half, {}, 1, TouchPhase::Began });
        m_touches.push_back(Touch { kPinchFingers[1], m_pinch.center + half, {}, 1, TouchPhase::Began });
        return;
    }
    Touch* a = FindTouch(m_touches, kPinchFingers[0]);
    Touch* b = FindTouch(m_touches, kPinchFingers[1]);
    if (!a || !b) {
        m_pinch = Pinch {};
        return;
    }
    // A scale of 1.1 takes the distance from 200 to 220, so each finger moves 10 pixels away from
    // the center.
    if (m_pinch.pendingScale != 1) {
        m_pinch.distance *= m_pinch.pendingScale;
        m_pinch.pendingScale = 1;
        m_pinch.idleFrames = 0;
        const Vector2 newHalf(m_pinch.distance / 2, 0);
        a->deltaPosition = (m_pinch.center - newHalf) - a->position;
        b->deltaPosition = (m_pinch.center + newHalf) - b->position;
        a->position = m_pinch.center - newHalf;
        b->position = m_pinch.center + newHalf;
        a->phase = b->phase = TouchPhase::Moved;
        return;
    }
    // The first idle frame leaves the fingers stationary and the second lifts them. A later
    // StartPinch then begins with a fresh state.
    if (++m_pinch.idleFrames >= 2) {
        a->phase = b->phase = TouchPhase::Ended;
        m_pinch.active = false;
    }
}

}
