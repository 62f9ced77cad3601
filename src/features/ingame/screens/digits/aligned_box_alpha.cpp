/*
 * Hands each element bound from a file its own game object once the base set-up has run; missing
 * entries are skipped, and an empty list is fine.
 */
#include "features/ingame/screens/digits/aligned_box_alpha.h"

namespace Program::View::Content::InGame::Unit {

REGISTER_COMPONENT(AlignedBoxAlpha, layout, direction, align, Optional(alignBase), alignOffset, spacing,
                   Optional(elems), autoFit, bestFit, autoVisible);

void AlignedBoxAlpha::Assign(const List<Element>& list) {
    for (const Element& element : list) {
        if (element) element->Assign(element->GameObject());
    }
}

void AlignedBoxAlpha::OnCreate() {
    Base::OnCreate();
    Assign(elems);
}

}
