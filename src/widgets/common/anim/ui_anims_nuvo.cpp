/*
 * Registers the interface animation sequence as a component; AnimationSequence does the playing.
 */
#include "widgets/common/anim/ui_anims_nuvo.h"

namespace Program::View::Common {

REGISTER_COMPONENT(UIAnims_NUVO);

}
