/*
 * Registers LayoutElement with the four settings that it hands to layout.
 */
#include "engine/ui/layout/layout_element.h"

namespace Engine {

REGISTER_COMPONENT(LayoutElement, least, preferred, flexible, ignoreLayout);

}
