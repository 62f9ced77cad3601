#pragma once

#include <cstdint>

namespace Program::Model::Domain::Type {

/// Where a sound's file is looked for. The sound players resolve it through the base folders that start-up gives them.
enum class AudioPathType : int32_t {
    Unknown = -1,
    Audio = 0,
    /// Shipped inside the game.
    Builtin = 1,
    /// A downloaded song, named by its full path.
    MusicDownload = 2,
};

}
