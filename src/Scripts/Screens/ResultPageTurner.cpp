#include "Scripts/Screens/ResultPageTurner.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Render/Screen.h"
#include "Scripts/Screens/ScreenResultatManager.h"
#include "Scripts/Screens/TutorialManager.h"
#include "Scripts/Tools/Router/PageRouter.h"

namespace Corvane::Scripts::Screens {

ResultPageTurner::Shape ResultPageTurner::WindowShape()
{
    return Engine::Screen::width() > Engine::Screen::height() ? Shape::Landscape : Shape::Portrait;
}

void ResultPageTurner::OnEnable()
{
    m_seen = WindowShape();
    // A new text opens the portrait page whatever the window's shape; a switch has chosen its page already.
    auto* router = Tools::Router::PageRouter::instance.get();
    m_matchOnce = !router || router->fromPageName != ScreenResultatManager::kPortraitPage;
}

// The tutorial walks the portrait page: turning would switch its overlay off half-way. Once it leaves the reader
// free, the page turns again.
static bool TutorialHoldsThePage()
{
    auto* router = Tools::Router::PageRouter::instance.get();
    auto* overlay = router ? router->GetPageWithName("Tutorial_Overlay") : nullptr;
    if (!overlay || overlay->name() != "Tutorial_Overlay" || !overlay->activeInHierarchy())
        return false;
    auto* tutorial = overlay->GetComponent<TutorialManager>();
    return tutorial && tutorial->IsGuiding();
}

void ResultPageTurner::Update()
{
    if (TutorialHoldsThePage())
        return;
    const Shape shape = WindowShape();
    if (shape == m_seen && !m_matchOnce)
        return;
    m_seen = shape;
    m_matchOnce = false;
    auto* manager = page.get();
    if (manager && manager->isActiveAndEnabled() && manager->IsLandscapePage() != (shape == Shape::Landscape))
        manager->SwitchFromAngle();
}

}
