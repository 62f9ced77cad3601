/*
 * Switches whole groups of nodes on or off by the current index.
 */
#include "widgets/toolkit/indexed/indexed_visible.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(IndexedVisible, groups);
REGISTER_COMPONENT(IndexedVisibleSelf, values, group);

void IndexedVisible::Group::SetActive(bool value) const {
    for (const Handle<Node>& node : list) {
        if (node) node->SetActive(value);
    }
}

void IndexedVisible::OnApply() {
    for (int i = 0; i < groups.Count(); ++i) {
        if (i != index) groups[i].SetActive(false);
    }
    // Comes after the loop, so a node that is also listed in a hidden group still ends up active.
    if (const Group* shown = GetGroup(index)) shown->SetActive(true);
}

}
