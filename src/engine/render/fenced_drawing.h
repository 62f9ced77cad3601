#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/render/texture.h"

namespace Engine {

/// What the drawings of one download cost together (FencedDrawing::Draw). The download's files share it.
class DrawingBudget;

/// Downloaded drawings are drawn in a process of their own, a fresh one of our drawing program (drawing_child.h) for
/// each. What a drawing costs is only known once it is drawn: a few hundred bytes of dashes or of wide strokes can keep
/// the drawing library busy for hours, and nothing inside it can be stopped. The child may use so much processor time
/// and memory and no more; past either it is ended and the drawing counts as one that cannot be drawn. Nothing of a
/// stopped child is left in the game.
class FencedDrawing {
public:
    /// Processor seconds for one drawing: an honest background takes a few hundredths.
    static constexpr int CpuSeconds = 2;
    /// The memory a drawing may use beyond what the drawing program holds when it starts.
    static constexpr int64_t MemoryBytes = int64_t{1} << 30;
    /// Processor seconds that the drawings of one download may use together, all their children counted: ten
    /// drawings' bounds. An honest full-screen background takes a tenth of a second, so that a story of 30 of them
    /// leaves room for a phone six times slower than a desktop, while a bundle of hundreds of costly drawings, each
    /// below its own bound, is cut off once they have used it, a few seconds on the clock on six workers. A bound that
    /// grew with a bundle's drawings or bytes would let a hostile bundle buy itself more time by sending more.
    static constexpr int BudgetCpuSeconds = 10 * CpuSeconds;

    /// One for each download, whose drawings then share it; tests may give it a smaller bound.
    static std::shared_ptr<DrawingBudget> NewBudget(
        std::chrono::milliseconds processorTime = std::chrono::seconds(BudgetCpuSeconds));

    /// As Texture::DrawSvg, on any thread. A drawing refused once is refused again at once, without a child. With a
    /// budget, once one of its drawings is refused or they have used its processor time together, the others are
    /// refused at once and those under way are ended. A drawing that could not be judged (no child could be started,
    /// or the machine lacked the memory that the drawing may use) comes back empty too, but is drawn afresh when it
    /// is asked for again; `isMachineShort`, when given, then tells it from a drawing that is refused.
    static PixelBuffer Draw(std::string_view svg, int width, const std::shared_ptr<DrawingBudget>& budget = nullptr,
                            bool* isMachineShort = nullptr);
    /// Whether the budget's drawings are refused from now on.
    static bool IsRefused(const DrawingBudget& budget);

    /// Ends every drawing under way, each of which then comes back empty, and refuses new ones until Resume. The
    /// game's end calls it before it waits for its workers.
    static void StopAll();
    static void Resume();

    /// Children started so far, for tests.
    static int64_t ChildrenStarted();
    /// The processor time that the last child to end had used, for tests: unlike the time on the clock, it does not
    /// grow with the machine's load, so it tells a child ended at once from one that ran out its bound.
    static std::chrono::microseconds LastChildProcessorTime();
    /// The processor time that all children together have used so far, for tests.
    static std::chrono::microseconds ChildrenProcessorTime();
    /// For tests: the next `count` children fail to start, as on a machine that has run out of processes.
    static void FailStartsForTests(int count);
    /// For tests: children start as on a machine with only this much memory left for each; 0 for the machine as it is.
    static void SetMachineMemoryForTests(int64_t bytes);
};

}
