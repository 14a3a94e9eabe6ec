#pragma once
// The developer page "Screen_Debug", reachable in every build: the last recognition's confidence as a percentage
// with two decimals and a dot ("87.65%"), written each time the page is shown while the app manager exists, and
// the buttons choosing which direct provider's language lists recognition offers, and the switch that shows or
// hides the result pages' overlay of per-block counts (ConfidenceDebugger; off until switched on, for as long as
// the app runs).
//
//     page->AddComponent<DebugMenuScreen>()->confidenceText = element;
//
// Main thread.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

#include <string>
#include <vector>

namespace Engine {
class TextElement;
}
namespace Corvane::UI {
class CorvaneSwitch;
}
namespace Corvane::Scripts::Tools::Confidence {
class ConfidenceDebugger;
}

namespace Corvane::Scripts::Screens {

class DebugMenuScreen : public Engine::Component {
public:
    // `confidence` (0 to 1) times 100, two decimals with a dot whatever the locale, then "%".
    static std::string ConfidenceText(float confidence);

    void UpdateDebugMenu();
    void SwitchToGoogle();
    void SwitchToAWS();
    // The switch's action, before it flips itself: every overlay goes on when none is on, else off.
    void OnConfidenceDebugToggle();
    bool IsConfidenceDebugShown() const;

    Engine::WeakPtr<Engine::TextElement> confidenceText;
    Engine::WeakPtr<Corvane::UI::CorvaneSwitch> confidenceDebugSwitch;
    // One overlay per result page.
    std::vector<Engine::WeakPtr<Tools::Confidence::ConfidenceDebugger>> confidenceDebuggers;

protected:
    void OnEnable() override;
};

}
