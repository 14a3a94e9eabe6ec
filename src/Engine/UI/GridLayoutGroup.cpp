/*
 * Children are placed in equal cells, in lines along the start axis. The horizontal and vertical
 * input passes report the size needed for the columns and rows, and SetCellsAlongAxis then places
 * the children. The order matters: without a fixed count, the number of rows follows from the
 * width the rectangle has by then. Setters that change the grid mark it dirty.
 */
#include "Engine/UI/GridLayoutGroup.h"

#include "Engine/UI/RectTransform.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Engine::UI {

void GridLayoutGroup::SetCellSize(Vector2 size)
{
    if (size == m_cellSize)
        return;
    m_cellSize = size;
    SetDirty();
}

void GridLayoutGroup::SetSpacing(Vector2 spacing)
{
    if (spacing == m_spacing)
        return;
    m_spacing = spacing;
    SetDirty();
}

void GridLayoutGroup::SetStartCorner(Corner corner)
{
    m_startCorner = corner;
    SetDirty();
}

void GridLayoutGroup::SetStartAxis(Axis axis)
{
    m_startAxis = axis;
    SetDirty();
}

void GridLayoutGroup::SetConstraint(Constraint constraint)
{
    m_constraint = constraint;
    SetDirty();
}

void GridLayoutGroup::SetConstraintCount(int count)
{
    // The count is used as a divisor below, so it is kept at 1 or more.
    m_constraintCount = std::max(1, count);
    SetDirty();
}

void GridLayoutGroup::CalculateLayoutInputHorizontal()
{
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = int(m_rectChildren.size());
    int minColumns = 1, preferredColumns = 1;
    if (m_constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = m_constraintCount;
    } else if (m_constraint == Constraint::FixedRowCount) {
        // Rounds up so that a part-filled column counts: 7 children in 3 rows need 3 columns. The
        // small subtraction keeps float error from turning an exact 2 into 3.
        minColumns = preferredColumns = int(std::ceil(float(count) / float(m_constraintCount) - 0.001f));
    } else {
        // Without a constraint one column is enough, but a roughly square grid is preferred: 10
        // children ask for 4 columns.
        preferredColumns = int(std::ceil(std::sqrt(float(count))));
    }
    const float h = padding().horizontal();
    // Each column brings one spacing and the last one is taken off again: 3 columns of 100 with
    // spacing 10 give 330 - 10 = 320, plus padding.
    SetLayoutInputForAxis(h + (m_cellSize.x + m_spacing.x) * minColumns - m_spacing.x, h + (m_cellSize.x + m_spacing.x) * preferredColumns - m_spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical()
{
    const int count = int(m_rectChildren.size());
    int minRows = 1;
    if (m_constraint == Constraint::FixedColumnCount) {
        minRows = int(std::ceil(float(count) / float(m_constraintCount) - 0.001f));
    } else if (m_constraint == Constraint::FixedRowCount) {
        minRows = m_constraintCount;
    } else {
        const float width = rectTransform()->rect().width;
        // Adding one spacing to the width makes up for the last column having none: a width of 320
        // gives 330 / 110 = 3 columns. The 0.001 keeps an exact fit from rounding down, and at
        // least one column is used however narrow the rectangle.
        const int columns = std::max(1, int(std::floor((width - padding().horizontal() + m_spacing.x + 0.001f) / (m_cellSize.x + m_spacing.x))));
        minRows = int(std::ceil(float(count) / float(columns)));
    }
    const float space = padding().vertical() + (m_cellSize.y + m_spacing.y) * minRows - m_spacing.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis)
{
    const int count = int(m_rectChildren.size());
    // The horizontal pass only sets anchors and sizes; positions on both axes wait for the
    // vertical pass, since the cell counts may depend on the final width and height.
    if (axis == 0) {
        for (RectTransform* child : m_rectChildren) {
            child->SetAnchors({ 0, 1 }, { 0, 1 });
            child->SetSizeDelta(m_cellSize);
        }
        return;
    }
    const Rect r = rectTransform()->rect();
    int cellsX = 1, cellsY = 1;
    if (m_constraint == Constraint::FixedColumnCount) {
        cellsX = m_constraintCount;
        if (count > cellsX)
            cellsY = count / cellsX + (count % cellsX > 0 ? 1 : 0);
    } else if (m_constraint == Constraint::FixedRowCount) {
        cellsY = m_constraintCount;
        if (count > cellsY)
            cellsX = count / cellsY + (count % cellsY > 0 ? 1 : 0);
    } else {
        // When a cell plus its spacing takes no room, any number would fit; INT_MAX stands for
        // that and avoids dividing by zero. The clamps below bring it back to the number of
        // children.
        cellsX = m_cellSize.x + m_spacing.x <= 0 ? INT_MAX
                                                 : std::max(1, int(std::floor((r.width - padding().horizontal() + m_spacing.x + 0.001f) / (m_cellSize.x + m_spacing.x))));
        cellsY = m_cellSize.y + m_spacing.y <= 0 ? INT_MAX
                                                 : std::max(1, int(std::floor((r.height - padding().vertical() + m_spacing.y + 0.001f) / (m_cellSize.y + m_spacing.y))));
    }
    // Splits the corner into a horizontal and a vertical flag, which relies on the numeric order
    // of the enum: 3 gives 1 and 1, so both directions are mirrored.
    const int cornerX = int(m_startCorner) % 2, cornerY = int(m_startCorner) / 2;
    int perMainAxis, actualX, actualY;
    const int atLeastOne = std::max(1, count);
    perMainAxis = m_startAxis == Axis::Horizontal ? cellsX : cellsY;
    const int lines = std::max(1, int(std::ceil(float(count) / float(perMainAxis))));
    if (m_startAxis == Axis::Horizontal) {
        // Only cells in use count towards the block that gets aligned: with room for 5 columns but
        // 3 children, the block is 3 wide. The lower bound of 1 keeps an empty grid valid.
        actualX = std::clamp(cellsX, 1, atLeastOne);
        actualY = std::clamp(cellsY, 1, lines);
    } else {
        actualY = std::clamp(cellsY, 1, atLeastOne);
        actualX = std::clamp(cellsX, 1, lines);
    }
    const Vector2 required(actualX * m_cellSize.x + (actualX - 1) * m_spacing.x, actualY * m_cellSize.y + (actualY - 1) * m_spacing.y);
    const Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        int x, y;
        // With 3 cells per line, child 4 lands at column 1, row 1; child 5 at column 2, row 1 for
        // a horizontal start axis and at column 1, row 2 for a vertical one.
        if (m_startAxis == Axis::Horizontal) {
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Mirrors within the used columns, not all that would fit: of 3 columns, index 0 becomes
        // 2.
        if (cornerX == 1)
            x = actualX - 1 - x;
        if (cornerY == 1)
            y = actualY - 1 - y;
        SetChildAlongAxis(m_rectChildren[size_t(i)], 0, start.x + (m_cellSize.x + m_spacing.x) * x, m_cellSize.x, 1);
        SetChildAlongAxis(m_rectChildren[size_t(i)], 1, start.y + (m_cellSize.y + m_spacing.y) * y, m_cellSize.y, 1);
    }
}

}
