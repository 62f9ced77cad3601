#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

#include "engine/render/texture.h"

namespace Engine {

/// Downloaded drawings are drawn in a child process of their own. What a drawing costs is only known once it is drawn:
/// a few hundred bytes of dashes or of wide strokes can keep the drawing library busy for hours, and nothing inside it
/// can be stopped. The child may use so much processor time and memory and no more; past either it is ended and the
/// drawing counts as one that cannot be drawn. Nothing of a stopped child is left in the game.
class FencedDrawing {
public:
    /// Processor seconds for one drawing: an honest background takes a few hundredths.
    static constexpr int CpuSeconds = 2;
    /// The memory a drawing may add to what the game holds already.
    static constexpr int64_t MemoryBytes = int64_t{1} << 30;

    /// As Texture::DrawSvg, on any thread. A drawing refused once is refused again at once, without a child.
    static PixelBuffer Draw(std::string_view svg, int width);
    /// Ends every drawing under way, each of which then comes back empty, and refuses new ones until Resume. The
    /// game's end calls it before it waits for its workers.
    static void StopAll();
    static void Resume();
    /// Children started so far, for tests.
    static int64_t ChildrenStarted();
    /// The processor time that the last child to end had used, for tests: unlike the time on the clock, it does not
    /// grow with the machine's load, so it tells a child ended at once from one that ran out its bound.
    static std::chrono::microseconds LastChildProcessorTime();
};

}
