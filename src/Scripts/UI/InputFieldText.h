#pragma once
// Shows an input field's text in one of the app's text elements: set as the field's text component, it hands each
// text on to `target` and draws nothing itself (it must not catch touches: raycast off).
//
//   auto* shown = fieldObject->AddComponent<InputFieldText>();
//   shown->target = label;
//   field->SetTextComponent(shown);

#include "Engine/Core/Object.h"
#include "Engine/UI/TextGraphic.h"

#include <string>

namespace Engine {
class TextElement;
}

namespace Corvane::UI {

class InputFieldText final : public Engine::UI::TextGraphic {
public:
    const std::string& text() const override { return m_text; }
    void SetText(const std::string& text) override;

    Engine::WeakPtr<Engine::TextElement> target;

protected:
    void OnPaint(Engine::Painter&) override { }

private:
    std::string m_text;
};

}
