/*
 * Registers the number box as a component and lists the fields it exposes, with its pictures,
 * materials, separators and signs optional.
 */
#include "view/numbers/number_box_nuvo.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(NumberBox_NUVO, autoNativeSize, numberScale, isFixedInterval, Optional(sprites), Optional(materials),
                   fillZero, Optional(commas), commaSpacingBefore, commaSpacingAfter, commaVisibleTerm, Optional(signs),
                   signPadding, signReversePosition, selectedSign);

}
