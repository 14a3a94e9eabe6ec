#pragma once
// Heights of responsive blocks, measured from their text and their children.

namespace Engine::UI {
class RectTransform;
}

namespace Corvane::Scripts::Tools {

class RectTransfromUtility {
public:
    // The height a block takes in a responsive container: its text's preferred height (which it also takes as its
    // own height) plus its active children's, with its follower's offsets; an inactive block counts only those.
    static float CalculateChildHeight(Engine::UI::RectTransform& child);
};

}
