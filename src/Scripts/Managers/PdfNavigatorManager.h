#pragma once
// The page navigator in a result page's top bar: the page in use of the imported PDF (PdfService::instance) in a
// field the reader can type in, the page count, and previous / next buttons shown only where there is a page to
// go to. Every frame it follows the service; while the reader types, the field keeps what is typed. The moves
// themselves are PdfResultNavigator's, which the layout binds to the buttons and the field.
//
//   navigator->pageInput = field;   // shows "2" while page 2 of 3 is in use, prev and next both shown

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace Engine {
class GameObject;
class TextElement;
namespace UI {
class InputField;
}
}

namespace Corvane::Scripts::Managers {

class PdfNavigatorManager : public Engine::Component {
public:
    Engine::WeakPtr<Engine::GameObject> nextButton;
    Engine::WeakPtr<Engine::GameObject> prevButton;
    Engine::WeakPtr<Engine::UI::InputField> pageInput;
    Engine::WeakPtr<Engine::TextElement> totalPageOutput;

protected:
    void Update() override;
};

}
