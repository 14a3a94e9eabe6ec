#pragma once
// Turns the reader to the other result page when the window changes shape: wider than tall shows the landscape
// page, taller than wide the portrait one. It sits on a result page and acts on a change seen while that page is
// on, and once when a new text opens the page in a window of the other shape; a page chosen with the turn button
// stays until the window itself turns.
//
//     page->AddComponent<ResultPageTurner>()->page = manager;

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace Corvane::Scripts::Screens {

class ScreenResultatManager;

class ResultPageTurner : public Engine::Component {
public:
    Engine::WeakPtr<ScreenResultatManager> page;

protected:
    void OnEnable() override;
    void Update() override;

private:
    enum class Shape { Portrait, Landscape };
    static Shape WindowShape();

    Shape m_seen = Shape::Portrait;
    bool m_matchOnce = false;
};

}
