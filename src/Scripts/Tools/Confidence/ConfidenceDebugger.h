#pragma once
// A developer's overlay on a result page that lists, per text block, the number of overlapping paragraph pairs
// the last direct Google recognition found (CloudServiceContentStore::numberOfIntersectionsPerBlock). Each time it
// is enabled (its page shown with the overlay on) it adds one row per number, a copy of the row template under
// the overlay whose first child's text is the number; a recognition that fills no list (the extraction service's)
// gives no rows. Each time it is disabled (turned off, or its page hidden) every child but the template, the one
// named "ConfidenceDebug", goes. The layout creates it disabled; the developer page turns it on and off.
//
//     debugger->rowTemplate = [](Engine::GameObject* overlay) { return /* a row under overlay */; };
//     debugger->SetEnabled(true);   // the rows of the list now, when the page is shown
//
// Main thread only.

#include "Engine/Core/Component.h"

#include <functional>

namespace Engine {
class GameObject;
}

namespace Corvane::Scripts::Tools::Confidence {

class ConfidenceDebugger : public Engine::Component {
public:
    static constexpr const char* kTemplateName = "ConfidenceDebug";

    // Builds one row under the overlay, its first child holding a text element (the layout's template).
    std::function<Engine::GameObject*(Engine::GameObject* overlay)> rowTemplate;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}
