#pragma once
// A tab of the reading-settings popup that shows whether its sub-screen is the one shown: its selection line is
// visible and its graphics take the chosen colour while the sub-screen is on, the other colour otherwise. It
// follows the sub-screen whoever switched it (a tab, the popup's opening, the tutorial).
//
//   marker->screen = languageScreen;
//   marker->selection = underline;
//   marker->graphics = { icon, title };

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Render/Color.h"

#include <vector>

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Graphic;
}

namespace Corvane::Scripts::UI {

class SettingsTabMarker : public Engine::Component {
public:
    Engine::WeakPtr<Engine::GameObject> screen;
    Engine::WeakPtr<Engine::GameObject> selection;
    std::vector<Engine::WeakPtr<Engine::UI::Graphic>> graphics;
    Engine::Color chosenColor = Engine::Color::black();
    Engine::Color otherColor = Engine::Color::black();

protected:
    void LateUpdate() override;
};

}
