#pragma once
// The app's on/off switch: a knob that slides across a coloured track, on a button of the same object.
//
// Off, the knob sits at x = handlePosX; on, at -handlePosX. A tap flips the state and slides the knob a quarter of
// |handlePosX| a frame (8 frames for a full travel). Only one slide runs at a time: a tap during a slide starts
// the new one from where the knob is. SetToggle shows a state at once and does not notify the button's listeners.
//
//   switcher->SetToggle(storedValue);      // shows the stored state
//   bool on = switcher->IsToggled();

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Render/Color.h"
#include "Engine/UI/UIEvent.h"

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Button;
}

namespace Corvane::UI {

class CorvaneSwitch : public Engine::Component {
public:
    void Toggle();
    void SetToggle(bool isOn);
    bool IsToggled() const { return switchEnabled; }

    Engine::WeakPtr<Engine::GameObject> backGround;
    Engine::Color enabledBackgroundColor = Engine::Color::white();
    Engine::Color disabledBackgroundColor = Engine::Color::white();
    Engine::WeakPtr<Engine::GameObject> handle;
    bool switchEnabled = false;
    Engine::WeakPtr<Engine::UI::Button> button;
    float handlePosX = 0;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine AnimateToggleTo(bool state);
    void PaintTrack(const Engine::Color& color) const;
    bool KnobAt(float x) const;
    void SetKnobX(float x) const;

    Engine::RoutineHandle m_animation;
    Engine::UI::ListenerId m_clickListener = 0;
};

}
