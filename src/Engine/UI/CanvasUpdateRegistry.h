#pragma once
// The canvas update that runs once a frame in the layout phase (and at once through Canvas::ForceUpdateCanvases):
//   canvas rectangles follow the screen  ->  registered elements at Prelayout  ->  marked layout roots rebuilt
//   (LayoutRebuilder)  ->  registered elements at Layout and PostLayout  ->  colour fades advance.
// Elements stay registered until they unregister; a mark made while the update runs is ignored (the rebuild
// already covers it). Registered components are held weakly: a destroyed one is dropped.

#include "Engine/UI/ICanvasElement.h"

#include <vector>

namespace Engine {
class Component;
}

namespace Engine::UI {

class CanvasUpdateRegistry {
public:
    // `component` must be the ICanvasElement itself (it is held weakly through it).
    static void Register(Component* component);
    static void Unregister(Component* component);
    static void PerformUpdate();
    static bool IsRebuildingLayout() { return s_updating; }
    // Forgets everything (a fresh runtime in tests).
    static void Reset();

private:
    static inline bool s_updating = false;
};

}
