#pragma once

#include <cstdint>

#include "features/ingame/screens/digits/number_box_alpha.h"

namespace Program::View::InGameUI {

using ScoreDigits = Content::InGame::Unit::NumberBoxAlpha;

/// A number of the play's top bar in sprite digits: it is written only when its value changes, so that a still frame
/// rebuilds nothing; a negative value shows as 0.
struct ScoreLabel {
    void Set(const Handle<ScoreDigits>& digits, int32_t value) {
        if (!digits || (written && value == shown)) return;
        written = true;
        shown = value;
        digits->SetValue(static_cast<uint32_t>(value > 0 ? value : 0));
    }
    void Reset() { written = false; }

    int32_t shown = 0;
    bool written = false;
};

}
