/*
 * Polls the sub-screen's own active flag in LateUpdate and writes the line and colours only where
 * they differ; a missing screen counts as not chosen.
 */
#include "Scripts/UI/SettingsTabMarker.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Graphic.h"

namespace Corvane::Scripts::UI {

void SettingsTabMarker::LateUpdate()
{
    const bool chosen = screen && screen->activeSelf();
    if (selection && selection->activeSelf() != chosen)
        selection->SetActive(chosen);
    const Engine::Color color = chosen ? chosenColor : otherColor;
    for (const auto& graphic : graphics) {
        if (graphic && graphic->color() != color)
            graphic->SetColor(color);
    }
}

}
