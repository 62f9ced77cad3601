/*
 * Keeps paired lit and dim nodes in step with one selected index and writes that index's word.
 */
#include "features/community/screens/popups/club_style_boxes.h"

#include <algorithm>

#include "engine/ui/text.h"

namespace Program::View::Pop::Content::Community {

void RefreshStyleBoxes(int selected, const List<Handle<Engine::Node>>& enabledBgs,
                       const List<Handle<Engine::Node>>& disabledBgs, const Handle<Engine::Text>& word,
                       const List<std::string>* messages) {
    // Runs to the longer list's end; the handle tests skip a missing partner. With three pairs and
    // `selected` 1, the lit nodes go off, on, off.
    for (int index = 0; index < std::max(enabledBgs.Count(), disabledBgs.Count()); ++index) {
        if (const Handle<Engine::Node> lit = enabledBgs.GetOrDefault(index)) lit->SetActive(index == selected);
        if (const Handle<Engine::Node> dim = disabledBgs.GetOrDefault(index)) dim->SetActive(index != selected);
    }
    if (word) word->SetText(messages && selected >= 0 ? messages->GetOrDefault(selected) : std::string());
}

}
