#pragma once

#include "engine/scene/component.h"

namespace Engine {

/// The base of the views that a RecyclingList shows and reuses.
class ListCell : public Component {
    COMPONENT(ListCell, Component);

public:
    /// Asks a shown cell to draw its data again.
    virtual void RefreshCellView() {}
    /// The list is about to destroy the cell.
    virtual void Close() {}

    /// Which item it shows.
    int dataIndex = 0;
    /// Its place in the list. It differs from the data index only in a looping list.
    int cellIndex = 0;
    /// Whether the list uses it. This is cleared before a cell that leaves the screen is disabled.
    bool active = false;

private:
    friend class RecyclingList;

    Handle<ListCell> madeFrom;
};

}
