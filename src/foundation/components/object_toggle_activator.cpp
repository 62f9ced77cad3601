/*
 * Sets each listed node's active flag by comparing its position with the index.
 */
#include "foundation/components/object_toggle_activator.h"

namespace Extension::Lumo3D {

REGISTER_COMPONENT(ObjectToggleActivator, Own(objects), invert);

void ObjectToggleActivator::OnApply() {
    for (int i = 0; i < Count(); ++i) {
        // An index outside the list matches no position, so all nodes go inactive, or with
        // `invert` all active.
        if (const Handle<Node> object = (*objects)[i]) object->SetActive((i == index) != invert);
    }
}

}
