/*
 * Stacks children by running the shared axis code for axis 0 and axis 1, each time with the same
 * true flag.
 */
#pragma once
// Children in a column, top to bottom.

#include "Engine/UI/HorizontalOrVerticalLayoutGroup.h"

namespace Engine::UI {

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override
    {
        // LayoutGroup's own step runs once, ahead of the axis 0 calculation; the vertical pass
        // does not repeat it.
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}
