#include "Scripts/Screens/ResultPageTurner.h"

#include "Engine/Render/Screen.h"
#include "Scripts/Screens/ScreenResultatManager.h"

namespace Corvane::Scripts::Screens {

ResultPageTurner::Shape ResultPageTurner::WindowShape()
{
    return Engine::Screen::width() > Engine::Screen::height() ? Shape::Landscape : Shape::Portrait;
}

void ResultPageTurner::OnEnable() { m_seen = WindowShape(); }

void ResultPageTurner::Update()
{
    const Shape shape = WindowShape();
    if (shape == m_seen)
        return;
    m_seen = shape;
    auto* manager = page.get();
    if (manager && manager->isActiveAndEnabled() && manager->IsLandscapePage() != (shape == Shape::Landscape))
        manager->SwitchFromAngle();
}

}
