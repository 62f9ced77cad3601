#pragma once

#include <cstdint>

/// How the game hands a downloaded drawing to its drawing program, `nuvo-draw`, which lies beside every program that
/// links the engine. The program is started afresh for each drawing, so it inherits nothing of the game's threads,
/// and it holds itself to the bounds that it is given before it reads a byte of the drawing:
///
///     nuvo-draw WIDTH HEIGHT CPU_SECONDS MEMORY_BYTES PARENT_PID [MACHINE_BYTES]
///
/// Its descriptor 3 is memory shared with the game: a DrawingRequest, the drawing's text, then room for the pixels.
/// MACHINE_BYTES, for tests, stands for a machine that has less memory left than the drawing may use.
namespace Engine::DrawingChild {

inline constexpr const char* ProgramName = "nuvo-draw";
inline constexpr int SharedDescriptor = 3;

struct DrawingRequest {
    int32_t width = 0, height = 0;
    int64_t textBytes = 0;
    /// Set by the program last, once the pixels are in place: RGBA, bottom row first.
    int32_t isDrawn = 0;
};

/// The program's exit status.
enum class Exit : int {
    Drawn = 0,
    /// The library could not draw it, or it needed more memory than it may use: it is no drawing to show.
    Undrawable = 1,
    /// An allocation failed while the program was still below its own bound: the machine was short, not the drawing
    /// too costly.
    ShortOfMemory = 2,
    /// It was started wrongly, or could not reach what it shares with the game.
    BadStart = 3,
};

}
