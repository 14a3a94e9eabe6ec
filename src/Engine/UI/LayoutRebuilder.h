#pragma once
// Layout rebuilds. A mark finds the layout root of a rectangle (the topmost of an unbroken chain of layout groups
// above it) and rebuilds it in the next canvas update; a forced rebuild runs at once:
//   every layout element's horizontal input (children first)  ->  every controller's horizontal layout (parent
//   first, self-controllers before groups)  ->  the same vertically.

namespace Engine::UI {

class RectTransform;

class LayoutRebuilder {
public:
    static void MarkLayoutForRebuild(RectTransform* rect);
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // Rebuilds every marked root (the canvas update's layout stage).
    static void RebuildMarked();
    static bool HasMarked();
    static void Reset();
};

}
