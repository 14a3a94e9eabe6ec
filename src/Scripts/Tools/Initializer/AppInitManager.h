#pragma once
// Start-up: runs its fixed sequence when its object is first active. Each step has its own guard that logs its
// failure and goes on. The start-up object also carries the settings store, the UI-language manager, the
// configuration manager, the shared-file receiver and the share manager, reached on this object.

#include "Engine/Core/Component.h"

namespace Corvane::Scripts::Tools::Initializer {

class AppInitManager : public Engine::Component {
public:
    // Name of the drawing interface, logged at start-up.
    static constexpr const char* kGraphicsInterface = "Cairo (software)";

protected:
    void Awake() override;

private:
    Engine::Routine InitMediaReceiver();
    Engine::Routine InitScreenShareManager();
};

}
