#pragma once

#include "runtime/enum_names.h"

namespace Program::Model::Domain::Type {

/// The flags of a note during play.
NUVO_ENUM(BlockState, Clean = 0, Used = 1, Select = 2, Miss = 4, TrackInto = 32, Visible = 64, Ready = 128)

constexpr BlockState operator|(BlockState left, BlockState right) { return BlockState{int32_t(left) | int32_t(right)}; }
constexpr BlockState operator&(BlockState left, BlockState right) { return BlockState{int32_t(left) & int32_t(right)}; }
constexpr BlockState operator~(BlockState state) { return BlockState{~int32_t(state)}; }

namespace BlockUtil {

/// Whether every bit of `flag` is set.
constexpr bool HasFlag(BlockState input, BlockState flag) { return (input & flag) == flag; }

}

}
