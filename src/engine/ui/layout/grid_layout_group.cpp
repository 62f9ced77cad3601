/*
 * Derives the column count from the width unless it is fixed, and both measures and places the
 * cells by that count, so the two agree.
 */
#include "engine/ui/layout/grid_layout_group.h"

namespace Engine {

REGISTER_COMPONENT(GridLayoutGroup, cellSize, spacing, columns);

int GridLayoutGroup::ColumnCount() const {
    if (columns > 0) return columns;
    constexpr float RoundingSlack = 0.001f;
    // A row has one gap fewer than cells, so one spacing is added before dividing: 320 wide with
    // cells of 100 and gaps of 10 gives 330 / 110 = 3. The slack saves an exact fit from rounding
    // down.
    return std::max(1, Math::FloorToInt((InnerSize(0) + spacing.x + RoundingSlack) / (cellSize.x + spacing.x)));
}

float GridLayoutGroup::BlockSize(int cellCount, int axis) const {
    // The formula below would count a gap of -1 across for no cells.
    if (cellCount == 0) return 0;
    // Seven cells in three columns are 3 across and 6 / 3 + 1 = 3 down.
    const int lines = axis == 0 ? std::min(cellCount, ColumnCount()) : (cellCount - 1) / ColumnCount() + 1;
    return lines * cellSize[axis] + (lines - 1) * spacing[axis];
}

LayoutSizes GridLayoutGroup::Measure(int axis) {
    const float edges = GetPadding().Total(axis);
    const float size = BlockSize(static_cast<int>(Members().size()), axis) + edges;
    // With free columns it can shrink to a single one.
    return {.least = axis == 0 && columns == 0 ? cellSize.x + edges : size, .preferred = size};
}

void GridLayoutGroup::PlaceChildren(int axis) {
    const std::vector<Ref<Node>> members = Members();
    const int count = static_cast<int>(members.size());
    const int perRow = ColumnCount();
    const float start = AlignedStart(axis, BlockSize(count, axis));
    for (int index = 0; index < count; ++index) {
        const int line = axis == 0 ? index % perRow : index / perRow;
        Place(*members[index], axis, start + line * (cellSize[axis] + spacing[axis]), cellSize[axis]);
    }
}

}
