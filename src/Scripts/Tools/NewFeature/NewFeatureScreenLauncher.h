#pragma once
// Shows the what's-new pages once after an upgrade. It asks the app-version check when it starts, before the app's
// opening request asks it too, so it takes the one-time answer; on an upgrade it opens "Screen_New_Features" over
// the capture page as soon as the opening request has been made, with the capture page to go back to.
//
//     GameObject::Create("NewFeatureScreenLauncher")->AddComponent<NewFeatureScreenLauncher>();  // before the app manager
//
// Main thread only.

#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"

namespace Corvane::Scripts::Tools::NewFeature {

class NewFeatureScreenLauncher : public Engine::Component {
protected:
    void Start() override;

private:
    Engine::Routine LaunchAfterTheOpeningRequest();
};

}
