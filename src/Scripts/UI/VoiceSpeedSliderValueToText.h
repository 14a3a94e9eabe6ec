#pragma once
// Names the speech speed the slider shows (1 "Very slow" .. 5 "Very fast") in the UI language, on the text of the
// same object.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

#include <string>

namespace Engine {
class TextElement;
}
namespace Engine::UI {
class Slider;
}

namespace Corvane::Scripts::UI {

class VoiceSpeedSliderValueToText : public Engine::Component {
public:
    std::string GetTextFromValue(int value);

    Engine::WeakPtr<Engine::UI::Slider> slider;
    Engine::WeakPtr<Engine::TextElement> text;

protected:
    void Awake() override;
    void Update() override;
};

}
