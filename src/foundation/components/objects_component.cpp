/*
 * Registers the node list as an optional field of the component.
 */
#include "foundation/components/objects_component.h"

namespace Extension::Lumo3D {

REGISTER_COMPONENT(ObjectsComponent, Optional(objects));

}
