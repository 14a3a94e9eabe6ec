#pragma once
// Finds the graphics under a screen point, top-most first: raycast targets that are active and enabled, inside
// their rectangle and their masks, under canvas groups that block raycasts.

#include "Engine/Render/Vector2.h"

#include <vector>

namespace Engine {
class GameObject;
}

namespace Engine::UI {

class Graphic;

class GraphicRaycaster {
public:
    static std::vector<Graphic*> RaycastAll(Vector2 screenPoint);
    // The object of the top-most graphic hit, or null.
    static GameObject* RaycastTop(Vector2 screenPoint);
};

}
