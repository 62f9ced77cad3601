/*
 * Walks from a node to the top, where the nearest enabled group that is locked or ignores its
 * parents settles the answer; without one, interaction is allowed.
 */
#include "engine/ui/canvas_group.h"

namespace Engine {

REGISTER_COMPONENT(CanvasGroup, alpha, interactable, blocksRaycasts, ignoreParentGroups);

bool CanvasGroup::AllowsInteraction(const Node& node) {
    if (const auto group = node.GetComponent<CanvasGroup>(); group && group->IsEnabled()) {
        if (!group->interactable || group->ignoreParentGroups) return group->interactable;
    }
    const Handle<Node> parent = node.Parent();
    return !parent || AllowsInteraction(*parent);
}

}
