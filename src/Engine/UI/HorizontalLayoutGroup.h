/*
 * Passes isVertical = false to the shared row-or-column code for both axes, so widths add up along
 * the row while the height follows the tallest child.
 */
#pragma once
// Children in a row, left to right.

#include "Engine/UI/HorizontalOrVerticalLayoutGroup.h"

namespace Engine::UI {

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override
    {
        // Refills m_rectChildren, which the calculations and placements of both axes read, so it
        // has to come before CalcAlongAxis.
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

}
