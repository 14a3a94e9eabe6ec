#pragma once
// Hides its object `delay` seconds after it is shown, then removes itself: it acts once.

#include "Engine/Core/Component.h"

namespace Corvane::Scripts::UI {

class DelayDeactivator : public Engine::Component {
public:
    float delay = 2;

protected:
    void OnEnable() override;

private:
    Engine::Routine DeactivateAfterDelay();
};

}
