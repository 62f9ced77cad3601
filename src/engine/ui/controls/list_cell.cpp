/*
 * Registers the component that list views derive from as their base.
 */
#include "engine/ui/controls/list_cell.h"

namespace Engine {

REGISTER_COMPONENT(ListCell);

}
