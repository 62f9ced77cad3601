/*
 * Registers the shared widget base, which adds no fields to the registration.
 */
#include "widgets/managed_ui_component.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(ManagedUIComponent);

}
