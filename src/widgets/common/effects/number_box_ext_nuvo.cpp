/*
 * Registers the component, which takes its colouring from NumberBoxColors and adds nothing itself.
 */
#include "widgets/common/effects/number_box_ext_nuvo.h"

namespace Program::View::Extensions {

REGISTER_COMPONENT(NumberBoxExt_NUVO);

}
