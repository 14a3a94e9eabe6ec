/*
 * Runs the canvas update over a weakly held list of elements. Register and Unregister edit the
 * list, and PerformUpdate goes through the stages in a fixed order, with s_updating marking that
 * an update is under way.
 */
#include "Engine/UI/CanvasUpdateRegistry.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/StaticStores.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/LayoutRebuilder.h"

#include <algorithm>

namespace Engine::UI {

namespace {

std::vector<WeakPtr<Component>>& Elements()
{
    static std::vector<WeakPtr<Component>> elements;
    return elements;
}

void RunStage(CanvasUpdate stage)
{
    auto elements = Elements(); // a rebuild may register or unregister others
    for (auto& weak : elements) {
        // The copied list may name an element that an earlier rebuild destroyed; its weak pointer
        // then gives null.
        if (auto* component = weak.get()) {
            if (auto* element = dynamic_cast<ICanvasElement*>(component))
                element->Rebuild(stage);
        }
    }
}

}

void CanvasUpdateRegistry::Register(Component* component)
{
    auto& elements = Elements();
    std::erase_if(elements, [](const WeakPtr<Component>& weak) { return !weak; });
    // Registering twice keeps one entry, so an element is rebuilt once per stage.
    for (auto& weak : elements) {
        if (weak.get() == component)
            return;
    }
    elements.emplace_back(component);
}

void CanvasUpdateRegistry::Unregister(Component* component)
{
    std::erase_if(Elements(), [component](const WeakPtr<Component>& weak) { return !weak || weak.get() == component; });
}

void CanvasUpdateRegistry::PerformUpdate()
{
    // An element that forces an update from its own Rebuild returns here instead of recursing.
    if (s_updating)
        return;
    // Cleared however the update ends, so one failing element cannot stop every later update.
    struct Guard {
        Guard() { s_updating = true; }
        ~Guard() { s_updating = false; }
    } guard;
    // Canvas sizes come first because the layouts below are measured against them. Prelayout
    // elements run before the marked layouts are rebuilt, and the later stages see the result.
    Canvas::UpdateCanvasRects();
    RunStage(CanvasUpdate::Prelayout);
    LayoutRebuilder::RebuildMarked();
    RunStage(CanvasUpdate::Layout);
    RunStage(CanvasUpdate::PostLayout);
}

namespace {
[[maybe_unused]] const bool s_resetRegistered = StaticStores::Register(&CanvasUpdateRegistry::Reset);
}

void CanvasUpdateRegistry::Reset()
{
    Elements().clear();
    // Layout marks are dropped along with the elements, so none carries over into the next scene.
    LayoutRebuilder::Reset();
    s_updating = false;
}

}
