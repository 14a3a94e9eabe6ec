#pragma once
// Children in a grid of equal cells, filled row by row (or column by column) from a start corner. The number of
// columns is fixed, or follows from a fixed number of rows, or (flexible) from the width available, never below one.

#include "Engine/UI/LayoutGroup.h"

namespace Engine::UI {

class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vector2 cellSize() const { return m_cellSize; }
    void SetCellSize(Vector2 size);
    Vector2 spacing() const { return m_spacing; }
    void SetSpacing(Vector2 spacing);
    Corner startCorner() const { return m_startCorner; }
    void SetStartCorner(Corner corner);
    Axis startAxis() const { return m_startAxis; }
    void SetStartAxis(Axis axis);
    Constraint constraint() const { return m_constraint; }
    void SetConstraint(Constraint constraint);
    int constraintCount() const { return m_constraintCount; }
    // At least 1.
    void SetConstraintCount(int count);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);

    Vector2 m_cellSize { 100, 100 };
    Vector2 m_spacing {};
    Corner m_startCorner = Corner::UpperLeft;
    Axis m_startAxis = Axis::Horizontal;
    Constraint m_constraint = Constraint::Flexible;
    int m_constraintCount = 2;
};

}
