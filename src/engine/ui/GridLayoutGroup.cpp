/*
 * Lays out the active children of an object as equal cells in a grid. ApplyLayout gathers the
 * children that take a cell, asks GridSize for columns and rows, then turns each child's index
 * into a column, a row and an offset from the start corner. GridSize yields at least one column
 * and one row, which the divisions in ApplyLayout rely on. Child anchors, size and position are
 * overwritten on every run.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/core/ClassRegistry.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

ENGINE_COMPONENT(GridLayoutGroup, "GridLayoutGroup") {
    c.Field("padding", &GridLayoutGroup::padding);
    c.Field("cellSize", &GridLayoutGroup::cellSize);
    c.Field("spacing", &GridLayoutGroup::spacing);
    c.Field("startCorner", &GridLayoutGroup::startCorner);
    c.Field("startAxis", &GridLayoutGroup::startAxis);
    c.Field("constraint", &GridLayoutGroup::constraint);
    c.Field("constraintCount", &GridLayoutGroup::constraintCount);
    c.Field("fitHeight", &GridLayoutGroup::fitHeight);
}

void GridLayoutGroup::OnCreate() { RectTransform::Require(GetSceneObject()); }

glm::ivec2 GridLayoutGroup::GridSize(int count) const {
    count = std::max(count, 1);
    const glm::vec2 area = RectTransform::Require(GetSceneObject()).Size() -
                           glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
    // How many cells fit across the area (at least one).
    auto fit = [&](int axis) {
        // n cells take n * cellSize + (n - 1) * spacing, so one extra spacing on the area makes it
        // whole steps: 320 wide, cells 100, spacing 10 gives 330 / 110 = 3. The 0.001 keeps
        // rounding error from losing an exact fit; a step of zero or less puts all cells on one
        // line.
        const float step = cellSize[axis] + spacing[axis];
        if (step <= 0.0f) return count;
        return std::max(1, static_cast<int>(std::floor((area[axis] + spacing[axis] + 0.001f) / step)));
    };
    const int fixed = std::max(1, constraintCount);
    // Division rounded up: 7 cells in 3 columns need (7 + 2) / 3 = 3 rows.
    auto other = [count](int n) { return (count + n - 1) / n; };
    switch (constraint) {
        case GridConstraint::FixedColumnCount: return {fixed, other(fixed)};
        case GridConstraint::FixedRowCount: return {other(fixed), fixed};
        case GridConstraint::Flexible: break;
    }
    if (startAxis == GridAxis::Horizontal) {
        const int cols = std::min(fit(0), count);
        return {cols, other(cols)};
    }
    const int rows = std::min(fit(1), count);
    return {other(rows), rows};
}

void GridLayoutGroup::ApplyLayout() {
    std::vector<RectTransform*> cells;
    for (Transform* child : GetTransform().Children()) {
        if (!child->GetSceneObject().ActiveSelf()) continue;
        if (auto* rt = child->GetSceneObject().GetComponent<RectTransform>()) cells.push_back(rt);
    }
    // With no cells the height is left alone too, even with fitHeight set.
    if (cells.empty()) return;
    const glm::ivec2 grid = GridSize(static_cast<int>(cells.size()));
    const bool right = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
    const bool upper = startCorner == GridCorner::UpperLeft || startCorner == GridCorner::UpperRight;
    const glm::vec2 corner(right ? 1.0f : 0.0f, upper ? 1.0f : 0.0f);

    for (size_t i = 0; i < cells.size(); ++i) {
        const int n = static_cast<int>(i);
        // Column and row counted from the start corner.
        const int col = startAxis == GridAxis::Horizontal ? n % grid.x : n / grid.y;
        const int row = startAxis == GridAxis::Horizontal ? n / grid.x : n % grid.y;
        // corner is 0 or 1 per axis, so it picks the padding on the start corner's side.
        const float offX = padding.left * (1 - corner.x) + padding.right * corner.x + col * (cellSize.x + spacing.x);
        const float offY = padding.bottom * (1 - corner.y) + padding.top * corner.y + row * (cellSize.y + spacing.y);
        // The cell's lower-left corner relative to the start corner, which is the child's anchor.
        const glm::vec2 cellMin(right ? -offX - cellSize.x : offX, upper ? -offY - cellSize.y : offY);
        RectTransform& rt = *cells[i];
        rt.anchorMin = rt.anchorMax = corner;
        rt.sizeDelta = cellSize;
        // The position is that of the pivot: an upper corner, top padding 10, cell height 100 and
        // pivot 0.5 put the first row at -110 + 50 = -60.
        rt.SetAnchoredPosition(cellMin + cellSize * rt.pivot, false);  // the layout pass writes it through next
    }
    if (fitHeight) {
        if (auto* own = GetSceneObject().GetComponent<RectTransform>()) {
            own->sizeDelta.y = padding.top + padding.bottom + static_cast<float>(grid.y) * cellSize.y +
                               static_cast<float>(grid.y - 1) * spacing.y;
        }
    }
}

}  // namespace engine::ui
