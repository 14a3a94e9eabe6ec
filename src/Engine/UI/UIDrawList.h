#pragma once
// The drawn UI flattened in drawing order: every visible graphic with its world transform, inherited alpha, the
// clips above it (rectangular masks and stencil masks) and whether raycasts may reach it. Drawing walks it
// forwards; pointer raycasts walk it backwards, so the top-most graphic answers first.

#include "Engine/Render/Matrix2D.h"
#include "Engine/Render/Rect.h"

#include <vector>

namespace Engine {
class GameObject;
class Painter;
}

namespace Engine::UI {

class Graphic;

class UIDrawList {
public:
    struct Clip {
        bool stencil = false; // a stencil mask's shape, else a rectangular mask
        Matrix2D toWorld;
        Rect rect;
        float cornerRadius = 0;
        int parent = -1;
    };
    struct Item {
        Graphic* graphic = nullptr;
        Matrix2D toWorld;
        float alpha = 1;
        int clip = -1;
        bool blocksRaycasts = true;
        bool visible = true; // a stencil mask may hide its own graphic
    };

    // Every active root canvas, in drawing order.
    static UIDrawList FromCanvases();
    // `root`'s sub-tree with `root`'s local space placed by `rootToWorld` (its own transform is not applied).
    static UIDrawList FromSubtree(GameObject* root, const Matrix2D& rootToWorld);

    const std::vector<Item>& items() const { return m_items; }
    const std::vector<Clip>& clips() const { return m_clips; }

    void Draw(Painter& painter) const;
    // Whether a world point reaches the item through its clips.
    bool ClipsAllow(const Item& item, Vector2 world) const;

private:
    struct Deferred {
        GameObject* object = nullptr;
        Matrix2D toWorld;
        float alpha = 1;
        bool blocks = true;
        int order = 0;
    };
    void Visit(GameObject* object, const Matrix2D& toWorld, float alpha, int clip, bool blocks, bool traversalRoot);
    void VisitWithDeferred(GameObject* root, const Matrix2D& toWorld);

    std::vector<Item> m_items;
    std::vector<Clip> m_clips;
    std::vector<Deferred> m_deferred;
};

}
