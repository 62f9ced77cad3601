#pragma once

#include <cstdint>

#include "engine/ui/text.h"
#include "runtime/format.h"

namespace Program::View::InGameUI {

/// A number of the play's top bar in a text: it is written only when its value changes, so that a still frame
/// rebuilds nothing.
struct ScoreLabel {
    void Set(const Handle<Engine::Text>& text, int32_t value) {
        if (!text || (written && value == shown)) return;
        written = true;
        shown = value;
        text->SetText(Format("{0:N0}", value));
    }
    void Reset() { written = false; }

    int32_t shown = 0;
    bool written = false;
};

}
