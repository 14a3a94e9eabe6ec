/*
 * Keeps a list of layout roots to rebuild and runs the rebuild passes over them.
 * MarkLayoutForRebuild climbs from a changed rectangle to its root and lists it; RebuildMarked
 * later takes the whole list and hands each live root to ForceRebuildLayoutImmediate. While that
 * runs, s_rebuilding makes new marks no-ops, so sizes written by the layout itself do not queue
 * another rebuild.
 */
#include "Engine/UI/LayoutRebuilder.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/CanvasUpdateRegistry.h"
#include "Engine/UI/ILayoutController.h"
#include "Engine/UI/ILayoutElement.h"
#include "Engine/UI/RectTransform.h"

#include <functional>
#include <vector>

namespace Engine::UI {

namespace {

std::vector<WeakPtr<RectTransform>>& Marked()
{
    static std::vector<WeakPtr<RectTransform>> marked;
    return marked;
}

bool s_rebuilding = false;

template<typename T>
std::vector<T*> ActiveComponents(const GameObject* object)
{
    std::vector<T*> out;
    for (auto& component : object->components()) {
        if (auto* found = dynamic_cast<T*>(component.get()); found && !component->isDestroyed() && component->isActiveAndEnabled())
            out.push_back(found);
    }
    return out;
}

bool HasLayoutGroup(const RectTransform* rect) { return rect && !ActiveComponents<ILayoutGroup>(rect->gameObject()).empty(); }
bool HasController(const RectTransform* rect) { return rect && !ActiveComponents<ILayoutController>(rect->gameObject()).empty(); }

// Asks children before their parent, since a group's own sizes are built from its children's. An
// object with neither an active layout element nor a layout group ends the descent, so nothing
// below it is asked.
void PerformCalculation(RectTransform* rect, const std::function<void(ILayoutElement&)>& action)
{
    if (!rect)
        return;
    auto* object = rect->gameObject();
    auto elements = ActiveComponents<ILayoutElement>(object);
    if (elements.empty() && !HasLayoutGroup(rect))
        return;
    for (size_t i = 0; i < object->childCount(); ++i)
        PerformCalculation(RectTransform::Of(object->GetChild(i)), action);
    for (auto* element : elements)
        action(*element);
}

void PerformControl(RectTransform* rect, const std::function<void(ILayoutController&)>& action)
{
    if (!rect)
        return;
    auto* object = rect->gameObject();
    auto controllers = ActiveComponents<ILayoutController>(object);
    if (controllers.empty())
        return;
    // Self-controllers run first, so that an object's own size is set before its groups divide
    // that size among the children. The children follow last, as their sizes come from here.
    for (auto* controller : controllers) {
        if (dynamic_cast<ILayoutSelfController*>(controller))
            action(*controller);
    }
    for (auto* controller : controllers) {
        if (!dynamic_cast<ILayoutSelfController*>(controller))
            action(*controller);
    }
    for (size_t i = 0; i < object->childCount(); ++i)
        PerformControl(RectTransform::Of(object->GetChild(i)), action);
}

}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect)
{
    if (!rect || s_rebuilding)
        return;
    RectTransform* root = rect;
    for (auto* parent = rect->parentRect(); HasLayoutGroup(parent); parent = parent->parentRect())
        root = parent;
    // With no group above and no controller on the rectangle itself, a rebuild would have nothing
    // to place.
    if (root == rect && !HasController(root))
        return;
    for (auto& weak : Marked()) {
        if (weak.get() == root)
            return;
    }
    Marked().emplace_back(root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect)
{
    if (!rect)
        return;
    // Only the outermost rebuild clears the flag; a nested one leaves it set for the passes still
    // to run.
    struct Guard {
        bool outer = !s_rebuilding;
        Guard() { s_rebuilding = true; }
        ~Guard()
        {
            if (outer)
                s_rebuilding = false;
        }
    } guard;
    PerformCalculation(rect, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    PerformControl(rect, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    // Vertical input waits for the horizontal layout because a height may depend on the final
    // width, as with wrapped text.
    PerformCalculation(rect, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    PerformControl(rect, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

void LayoutRebuilder::RebuildMarked()
{
    // The list is emptied before the rebuilds start. Roots destroyed or inactive by now are
    // dropped, not kept for later.
    auto marked = std::move(Marked());
    Marked().clear();
    for (auto& weak : marked) {
        if (auto* rect = weak.get(); rect && rect->gameObject() && rect->gameObject()->activeInHierarchy())
            ForceRebuildLayoutImmediate(rect);
    }
}

bool LayoutRebuilder::HasMarked() { return !Marked().empty(); }

void LayoutRebuilder::Reset()
{
    Marked().clear();
    s_rebuilding = false;
}

}
