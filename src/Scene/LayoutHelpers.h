#pragma once
// Shapes several page layouts share: a page object's own rectangle, round discs, and the app's progress circle (a
// track disc that masks a radial fill sweeping clockwise from the top, with an inner disc that leaves a ring of it).

#include "Engine/Render/Color.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {
class Image;
class RectTransform;
}

namespace Scene {

struct ProgressCircleStyle {
    float size = 320;
    float ringWidth = 28;
    Engine::Color track;
    Engine::Color fill;
    Engine::Color inner;
};

// The object's rectangle, added when it has none.
Engine::UI::RectTransform* OwnRect(Engine::GameObject& object);
// A round, non-raycast disc of `size` in the parent's centre.
Engine::UI::Image* Disc(const char* name, Engine::UI::RectTransform* parent, float size, Engine::Color color);
// Builds the track, fill and inner discs under `circle`; returns the fill image (fill amount 0).
Engine::UI::Image* BuildProgressCircle(Engine::UI::RectTransform* circle, const ProgressCircleStyle& style);

}
