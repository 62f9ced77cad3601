#pragma once

#include <string>

#include "engine/input/key.h"
#include "engine/math/vector.h"

namespace Engine {

/// One thing that the player did, as the window or a journey reports it.
struct InputEvent {
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        Wheel,
        KeyDown,
        KeyUp,
        /// Finished text.
        Text,
        /// The syllable that the input method is still putting together; empty when it is done.
        Composition,
        /// The window lost the keyboard and the pointer: whatever is held is let go, and nothing is clicked.
        Cancel,
    };

    /// The mouse is a finger; real fingers count upward from here.
    static constexpr int MouseFinger = 0;

    Kind kind = Kind::PointerMove;
    int finger = MouseFinger;
    /// In screen pixels from the lower left corner.
    Vector2 position;
    /// In notches; y is positive away from the player, x to the right.
    Vector2 wheel;
    Key key = Key::Unknown;
    /// A held key that repeats. It edits text, but is no new press.
    bool isRepeat = false;
    std::string text;
};

}
