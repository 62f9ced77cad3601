/*
 * Stores an index and calls OnApply when the index differs, is the first, or is set outright.
 */
#include "foundation/components/indexable_component.h"

namespace Extension::Lumo3D {

REGISTER_COMPONENT(IndexableComponent, index);

void IndexableComponent::ChangeIndex(int value) {
    if (first || value != index) SetIndex(value);
}

void IndexableComponent::SetIndex(int value) {
    index = value;
    // Cleared before OnApply, so that a ChangeIndex to the same value from inside it ends there.
    first = false;
    OnApply();
}

}
