#pragma once
// One colour theme of the reading-settings popup: a toggle whose normal colour is the theme's background and a
// sample label in the theme's text colour. Switched on by the reader, it saves both colours and whether the theme
// is dark, and the result page is drawn again; the popup shows the stored theme's toggle on at each refresh.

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

namespace Corvane::Scripts::Managers {

class ColorToggleManager : public Engine::Component {
public:
    void OnToggle(bool value);
    // Six uppercase hex digits, no "#".
    std::string BackgroundDigits() const;
    std::string TextDigits() const;

    Engine::WeakPtr<Engine::TextElement> label;
    Engine::WeakPtr<Engine::UI::Toggle> background;
    bool isDark = false;
    // The popup the toggle sits in: it is redrawn and read back after a choice.
    Engine::WeakPtr<Screens::PopupSettingsManager> popup;
};

}
