#pragma once
// Hides a popup label 3 s after the watched label last changed its text (or after it was shown).

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

#include <string>

namespace Engine {
class GameObject;
class TextElement;
}

namespace Corvane::Scripts::Tools {

class DelayActivatorLabel : public Engine::Component {
public:
    static constexpr float kHideDelay = 3;

    void HideLabel();

    Engine::WeakPtr<Engine::GameObject> popupLabel;
    Engine::WeakPtr<Engine::TextElement> translationLabel;
    std::string lastTranslationLabel;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void ScheduleHide();
};

}
