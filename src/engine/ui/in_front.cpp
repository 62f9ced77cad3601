/*
 * Registers the component, which has no fields to list.
 */
#include "engine/ui/in_front.h"

namespace Engine {

REGISTER_COMPONENT(InFront);

}
