#pragma once
// The label of the simplification-level slider: each frame it shows the name of the level the slider's whole
// value names (0 "Reorder", 1 "Clear language", 2 "Accessible language", 3 "Simplified language", in the UI
// language; any other value "Normal", untranslated). It sits on the label's text element.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

#include <string>

namespace Engine {
class TextElement;
namespace UI {
class Slider;
}
}

namespace Corvane::Scripts::Tools::CloudService::AI {

class SimplificationLevelSlierValueToText : public Engine::Component {
public:
    static std::string GetTextFromValue(int value);

    Engine::WeakPtr<Engine::UI::Slider> slider;
    Engine::WeakPtr<Engine::TextElement> text;

protected:
    void Awake() override;
    void Update() override;
};

}
