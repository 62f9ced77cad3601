#pragma once

#include "engine/ui/layout/layout_group.h"

namespace Engine {

/// Puts its children into equal cells, row by row from the upper left.
class GridLayoutGroup : public LayoutGroup {
    COMPONENT(GridLayoutGroup, LayoutGroup);

public:
    Vector2 CellSize() const { return cellSize; }
    void SetCellSize(Vector2 value) { Change(cellSize, value); }
    Vector2 Spacing() const { return spacing; }
    void SetSpacing(Vector2 value) { Change(spacing, value); }
    /// 0 for as many as fit.
    void SetColumns(int value) { Change(columns, value); }

    LayoutSizes Measure(int axis) override;

protected:
    void PlaceChildren(int axis) override;

private:
    int ColumnCount() const;
    /// The size of the block that this many cells fill.
    float BlockSize(int cellCount, int axis) const;

    Vector2 cellSize{100, 100};
    Vector2 spacing;
    int columns = 0;
};

}
