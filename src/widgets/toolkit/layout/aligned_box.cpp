/*
 * Registers the aligned box's fields; only the element list is optional.
 */
#include "widgets/toolkit/layout/aligned_box.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(AlignedBox, layout, direction, align, alignBase, alignOffset, spacing, Optional(elems), autoFit,
                   bestFit, autoVisible);

}
