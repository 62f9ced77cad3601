#pragma once

#include <algorithm>

namespace Program::View::Content::Raduv {

/// Where a list that reloads its rows stands again, as a share of its scrollable length. A list whose rows fit its
/// viewport has no such length and starts at the top.
inline float KeptScrollFraction(float scrollPosition, float rowHeight, int rows, float viewportHeight) {
    const float length = rowHeight * static_cast<float>(rows) - viewportHeight;
    return length > 0 ? std::clamp(scrollPosition / length, 0.0f, 1.0f) : 0.0f;
}

}
