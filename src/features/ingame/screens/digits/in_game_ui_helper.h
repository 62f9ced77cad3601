#pragma once

#include "engine/engine.h"

namespace Program::View::Content::InGame {

struct InGameUIHelper {
    /// Switches a node on and at once off again, so that its set-up has run before play first shows it. A missing
    /// node is ignored.
    static void AwakenObject(const Handle<Engine::Node>& node) {
        if (!node) return;
        node->SetActive(true);
        node->SetActive(false);
    }
};

}
