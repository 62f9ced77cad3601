#pragma once

#include "engine/scene/node.h"
#include "runtime/list.h"

namespace Engine {
class Text;
}

namespace Program::View::Pop::Content::Community {

/// The style boxes of the club forms: the chosen style's box lit and its word shown, the others dim; no choice, or
/// no word for it, leaves the word empty.
void RefreshStyleBoxes(int selected, const List<Handle<Engine::Node>>& enabledBgs,
                       const List<Handle<Engine::Node>>& disabledBgs, const Handle<Engine::Text>& word,
                       const List<std::string>* messages);

}
