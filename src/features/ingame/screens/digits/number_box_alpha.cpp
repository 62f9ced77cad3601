/*
 * Prepares the separators and signs at creation, because they sit in lists of their own that the
 * pass over the row's elements does not cover.
 */
#include "features/ingame/screens/digits/number_box_alpha.h"

namespace Program::View::Content::InGame::Unit {

REGISTER_COMPONENT(NumberBoxAlpha, autoNativeSize, numberScale, isFixedInterval, Optional(sprites), Optional(materials),
                   fillZero, Optional(commas), commaSpacingBefore, commaSpacingAfter, commaVisibleTerm, Optional(signs),
                   signPadding, signReversePosition, selectedSign);

void NumberBoxAlpha::OnCreate() {
    Base::OnCreate();
    Assign(commas);
    Assign(signs);
}

}
