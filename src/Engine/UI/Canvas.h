#pragma once
// A canvas: the root of a drawn UI tree. A root canvas covers the screen and scales its reference layout to it:
// 1080 x 1920 layout units while the screen is taller than wide, 1920 x 1080 when it is wider, scaled by the
// smaller of the two ratios so that the whole reference area stays visible (the canvas grows on the other axis).
// World units are screen pixels, y up from the bottom-left corner.
//
// A nested canvas with overrideSorting draws (and takes pointer events) above the rest of its root canvas, in
// sortingOrder: open drop-down lists use this.

#include "Engine/Render/Vector2.h"
#include "Engine/UI/UIBehaviour.h"

#include <vector>

namespace Engine::UI {

class Canvas final : public UIBehaviour {
public:
    static constexpr Vector2 kPortraitReference { 1080, 1920 };
    static constexpr Vector2 kLandscapeReference { 1920, 1080 };

    // A root canvas object with its RectTransform, sized to the screen at once.
    static Canvas* Create(std::string name = "Canvas");

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    float scaleFactor() const;
    Vector2 referenceResolution() const;

    bool overrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool value);
    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int value);

    // Enabled canvases, in the order they were enabled.
    static std::vector<Canvas*> allCanvases();
    // Root canvases in drawing order (sorting order, then enabling order).
    static std::vector<Canvas*> rootCanvases();
    // Brings every canvas up to date now: rectangles, marked layouts, registered elements.
    static void ForceUpdateCanvases();
    // Root canvases follow the screen size (the canvas update's first step).
    static void UpdateCanvasRects();
    // Forgets every canvas (registered with StaticStores: scene reload, teardown).
    static void ResetRegistry();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FitToScreen();

    bool m_overrideSorting = false;
    int m_sortingOrder = 0;
};

}
