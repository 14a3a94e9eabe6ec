#pragma once
// Turns the window's events into the frame's input state (Input). Events are queued as they arrive and applied at
// the start of a frame; a touch or key that goes down and up before a frame starts is seen down in one frame and
// up in the next, so no press is lost.
//
// The left mouse button is finger 0. Ctrl + wheel is a two-finger pinch about the pointer (fingers 1 and 2, 200
// pixels apart, each wheel step widening or narrowing them by 10 %): the fingers go down in one frame, move in the
// frames with wheel steps, and lift two frames after the last one. Escape is the back key. Focus changes reach the
// runtime's components.

#include "Engine/Input/DeviceOrientation.h"
#include "Engine/Input/Touch.h"
#include "Platform/Window/Window.h"

#include <deque>
#include <vector>

namespace Engine {

class Runtime;

class DesktopInput {
public:
    static constexpr float kTapInterval = 0.5f;   // seconds between taps of a double tap
    static constexpr float kTapDistance = 50;     // pixels between them
    static constexpr float kPinchSpan = 200;      // pixels between the two fingers when a pinch begins
    static constexpr float kPinchStepPerWheel = 1.1f;

    explicit DesktopInput(Runtime* runtime = nullptr);

    void HandleEvent(const Platform::WindowEvent& event);
    // Applies the events queued since the last frame; `screenHeight` flips the window's y.
    void BeginFrame(int screenHeight);

    // A two-finger pinch about `center` (screen pixels) that changes the fingers' distance by `scale`.
    void StartPinch(Vector2 center, float scale);
    // The landscape side reported while the window is wider than tall.
    void SetLandscapeSide(DeviceOrientation side);

private:
    bool Apply(const Platform::WindowEvent& event, int screenHeight);
    void StepPinch();

    Runtime* m_runtime = nullptr;
    std::deque<Platform::WindowEvent> m_queue;
    std::vector<Touch> m_touches;
    float m_lastTapTime = -1000;
    Vector2 m_lastTapPosition;
    int m_lastTapCount = 0;

    struct Pinch {
        bool active = false;
        bool beganPending = false;
        Vector2 center;
        float distance = kPinchSpan;
        float pendingScale = 1;
        int idleFrames = 0;
    } m_pinch;
};

}
