#pragma once

namespace Engine {

/// A key by its place on the keyboard, whatever the layout or input method. Escape is the back key.
enum class Key {
    // clang-format off
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Escape, Return, Space, Tab, Backspace, Delete,
    Left, Right, Up, Down, Home, End, PageUp, PageDown,
    Shift, Control, Alt,
    // clang-format on
};

inline constexpr int KeyCount = static_cast<int>(Key::Alt) + 1;

}
