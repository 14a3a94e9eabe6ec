/*
 * Hit testing reuses the draw list, so what is hit follows what is drawn. The list is built anew
 * for each query, and RaycastTop simply takes the first result of RaycastAll.
 */
#include "Engine/UI/GraphicRaycaster.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/UIDrawList.h"

namespace Engine::UI {

std::vector<Graphic*> GraphicRaycaster::RaycastAll(Vector2 screenPoint)
{
    std::vector<Graphic*> hits;
    const UIDrawList list = UIDrawList::FromCanvases();
    const auto& items = list.items();
    // Later items are drawn on top, so walking backwards yields the top-most first.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        Graphic* graphic = it->graphic;
        if (!graphic->raycastTarget() || !it->blocksRaycasts || !graphic->isActiveAndEnabled())
            continue;
        // A transform without an inverse, such as one scaled to zero, cannot be hit. The rectangle
        // is tested in local space, the clips with the screen point.
        auto inverse = it->toWorld.Inverse();
        if (!inverse || !graphic->Raycast(inverse->Apply(screenPoint)) || !list.ClipsAllow(*it, screenPoint))
            continue;
        hits.push_back(graphic);
    }
    return hits;
}

GameObject* GraphicRaycaster::RaycastTop(Vector2 screenPoint)
{
    auto hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front()->gameObject();
}

}
