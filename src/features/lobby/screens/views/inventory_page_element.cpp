/*
 * Registers the inventory page element with its two handles, neither of them marked optional.
 */
#include "features/lobby/screens/views/inventory_page_element.h"

#include "engine/ui/controls/scroll_view.h"
#include "features/cells/screens/views/cell_inventory_view.h"

namespace Program::View::Content::Lobby {

REGISTER_COMPONENT(InventoryPageElement, cellInventoryView, scrollRect);

}
