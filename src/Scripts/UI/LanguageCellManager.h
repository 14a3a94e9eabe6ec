#pragma once
// One cell of the language page: a toggle for one UI language. Turned on, it switches the app to its language;
// its frame, check mark and label show whether it is the chosen one. The language page creates one cell per UI
// language, fills its fields and binds OnClick to the toggle's value change.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

#include <string>

namespace Engine {
class TextElement;
}
namespace Engine::UI {
class Toggle;
}

namespace Corvane::Scripts::UI {

class LanguageCellManager : public Engine::Component {
public:
    void SetText(const std::string& text);
    void OnClick(bool isOn);

    Engine::WeakPtr<Engine::TextElement> label;
    Engine::WeakPtr<Engine::Component> manager;
    Engine::WeakPtr<Engine::UI::Toggle> toggle;
    std::string language;
    std::string ISOCodeLanguage;
};

}
