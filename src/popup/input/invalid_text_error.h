#pragma once

#include <cstdint>

namespace Program::Presents::PopupController {

/// What the text checker found wrong with what a player typed; several at once.
enum class InvalidTextError : int32_t {
    None = 0,
    ShortWord = 1,
    LongWord = 2,
    BadWord = 4,
    BadChatWord = 8,
    NothingChanged = 32,
    Emoji = 64,
    SideSpace = 128,
    Space = 256
};

/// All bits of `flag` are set in `value`.
constexpr bool Contain(InvalidTextError value, InvalidTextError flag) {
    return (static_cast<int32_t>(value) & static_cast<int32_t>(flag)) == static_cast<int32_t>(flag);
}

constexpr InvalidTextError operator|(InvalidTextError left, InvalidTextError right) {
    return static_cast<InvalidTextError>(static_cast<int32_t>(left) | static_cast<int32_t>(right));
}

}
