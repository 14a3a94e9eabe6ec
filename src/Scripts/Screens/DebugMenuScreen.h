#pragma once
// The developer page "Screen_Debug", reachable in every build: the last recognition's confidence as a percentage
// with two decimals and a dot ("87.65%"), written each time the page is shown while the app manager exists, and
// the buttons choosing which direct provider's language lists recognition offers.
//
//     page->AddComponent<DebugMenuScreen>()->confidenceText = element;
//
// Main thread.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

#include <string>

namespace Engine {
class TextElement;
}

namespace Corvane::Scripts::Screens {

class DebugMenuScreen : public Engine::Component {
public:
    // `confidence` (0 to 1) times 100, two decimals with a dot whatever the locale, then "%".
    static std::string ConfidenceText(float confidence);

    void UpdateDebugMenu();
    void SwitchToGoogle();
    void SwitchToAWS();

    Engine::WeakPtr<Engine::TextElement> confidenceText;

protected:
    void OnEnable() override { UpdateDebugMenu(); }
};

}
