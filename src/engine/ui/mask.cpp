/*
 * Registers the two masks; RectMask has no settings to list.
 */
#include "engine/ui/mask.h"

namespace Engine {

REGISTER_COMPONENT(RectMask);
REGISTER_COMPONENT(Mask, showMaskGraphic);

}
