#pragma once
// One preset confusable letter group in the reading-settings popup ("b d"): a toggle whose label is the group.
// Turned on, it adds the group to the reader's groups; turned off, it cuts it out; then the popup reads its
// controls back and the result page is drawn again. The popup creates the cells at each full refresh.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

#include <string>

namespace Engine {
class TextElement;
}
namespace Engine::UI {
class Toggle;
}
namespace Corvane::Scripts::Screens {
class PopupSettingsManager;
}

namespace Corvane::Scripts::UI {

class ConfusionCellManager : public Engine::Component {
public:
    // The label takes the UI font (groups are letters of the UI's script) and the group as its text.
    void SetText(const std::string& text);
    void OnClick(bool isOn);

    Engine::WeakPtr<Engine::TextElement> label;
    Engine::WeakPtr<Screens::PopupSettingsManager> manager;
    Engine::WeakPtr<Engine::UI::Toggle> toggle;
};

}
