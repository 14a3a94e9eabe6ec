#pragma once
// Shows one sub-screen of the reading-settings popup at a time. When the popup's router is shown it opens the
// default sub-screen; the tab buttons and the tutorial open the others. Opening a sub-screen scrolls the popup's
// content back (its world y becomes 0) and turns every listed sub-screen off, then the given one on.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

#include <vector>

namespace Engine {
class GameObject;
}

namespace Corvane::Scripts::Tools::Router {

class PopupSettingScreenRouter : public Engine::Component {
public:
    void OpenScreen(Engine::GameObject* screen);

    std::vector<Engine::WeakPtr<Engine::GameObject>> popupSettingScreens;
    Engine::WeakPtr<Engine::GameObject> defaultScreenForOpening;
    Engine::WeakPtr<Engine::GameObject> scrollContainer;

protected:
    void OnEnable() override;

private:
    void Reset();
};

}
