/*
 * Passes the mark on to the node, when there is one.
 */
#include "engine/ui/layout/layout_component.h"

#include "engine/ui/layout/layout.h"

namespace Engine {

void LayoutComponent::MarkDirty() {
    if (const Handle<Node> host = GetNode()) Layout::MarkDirty(*host);
}

}
