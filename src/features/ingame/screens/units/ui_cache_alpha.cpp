/*
 * Binds a node together with its canvas group, hidden at first; a null node clears the group.
 */
#include "features/ingame/screens/units/ui_cache_alpha.h"

namespace Program::View::Content::InGame::Unit {

void UICacheAlpha::Assign(const Handle<Node>& node) {
    UICache::Assign(node);
    canvasGroup = node ? node->GetComponent<CanvasGroup>() : nullptr;
    if (canvasGroup) canvasGroup->SetAlpha(0);
}

}
