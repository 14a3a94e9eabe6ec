#pragma once
// The back key (Escape on a desktop) for the whole app: whatever page is shown, a press forgets the reading
// position of a shown result page, returns to the capture page (each page's hide handling does its own clean-up:
// the edition page ends the capture flow, popups go with their page), drops the capture preview and stops speech.
// A second press less than DoublePressThreshold after the last one that did not quit quits the app: the frame loop
// ends after the frame, the app's parameters saved. The remembered time starts at 0, so a press in the first half
// second quits at once.
//
// A page, component or manager that is not there is skipped. Placed once in the layout; main thread, once a frame.

#include "Engine/Core/Component.h"

namespace Corvane::Scripts::Tools {

class InputManager : public Engine::Component {
public:
    static constexpr double DoublePressThreshold = 0.5;

    void HandleBackButton();
    void QuitApplication();

protected:
    void Update() override;

private:
    double _lastBackPressedTime = 0;
};

}
