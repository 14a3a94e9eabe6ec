/*
 * Swaps the sub-screens of a popup; opening a null screen still resets it, so an unset or expired
 * default leaves each listed one off.
 */
#include "Scripts/Tools/Router/PopupSettingScreenRouter.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/RectTransform.h"

namespace Corvane::Scripts::Tools::Router {

void PopupSettingScreenRouter::OnEnable() { OpenScreen(defaultScreenForOpening.get()); }

void PopupSettingScreenRouter::OpenScreen(Engine::GameObject* screen)
{
    // Must come first: the requested screen may itself be listed, and a later reset would hide it.
    Reset();
    if (screen)
        screen->SetActive(true);
}

void PopupSettingScreenRouter::Reset()
{
    if (auto* container = scrollContainer.get()) {
        if (auto* rect = Engine::UI::RectTransform::Of(container)) {
            auto position = rect->position();
            position.y = 0;
            rect->SetPosition(position);
        }
    }
    for (auto& screen : popupSettingScreens) {
        if (screen)
            screen->SetActive(false);
    }
}

}
