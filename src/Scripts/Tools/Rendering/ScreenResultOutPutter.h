#pragma once
// Binds the text builders of the adapted text to the result page shown last (portrait or landscape).

#include "Engine/Core/Object.h"

namespace Engine {
class TextElement;
}
namespace Corvane::Scripts::Tools::Stores {
class ScreenVars;
}

namespace Corvane::Scripts::Tools::StringTools::ScreenResultOutputter {

class ScreenResultOutPutter {
public:
    // Binds WordHighlighter and WordConfusionSetter to the page's state and text element.
    static void SetOutputterForProcessing(Stores::ScreenVars* vars, Engine::TextElement* detectedText);

    static inline Engine::WeakPtr<Engine::TextElement> detectedTextUI;
    static inline Stores::ScreenVars* screenVars = nullptr;
};

}
