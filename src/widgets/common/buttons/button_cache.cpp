/*
 * Looks up a node's button and text once, in Assign, so later reads need no search. Assigning null
 * clears both.
 */
#include "widgets/common/buttons/button_cache.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "runtime/format.h"

namespace Program::View::Common {

void ButtonCache::Assign(const Handle<Node>& node) {
    UICache::Assign(node);
    button = node ? node->GetComponent<Engine::Button>() : nullptr;
    buttonLabel = node ? node->GetComponentInChildren<Engine::Text>(true) : nullptr;
}

std::string ButtonCache::ToString() const {
    // Reads "null" without a button, "Empty" without listeners, and "OnClick:2" with two.
    std::string clicks = "null";
    if (button) {
        // OnClick is not const; only its count is read here.
        const int count = const_cast<Engine::Button&>(*button).OnClick().Count();
        clicks = count == 0 ? "Empty" : Format("OnClick:{0}", count);
    }
    return Format("{{BUTTON:{0}, TEXT:{1}, BASE:{2}}}", clicks, buttonLabel ? buttonLabel->GetText() : "null",
                  UICache::ToString());
}

}
