#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/render/screen.h"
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
    /// Bytes of pixels that the drawings of one download may be drawn to together: 64 screens of the design size,
    /// about 530 MB. A story shows one background at a time, and one of sixty backgrounds fits; a bundle of hundreds
    /// is refused before it holds more, as one over its time is, since memory is what it would cost instead. As with
    /// the time, a bound that grew with a bundle would let a hostile one buy itself more memory by sending more.
    static constexpr int64_t BudgetBytes = int64_t{64} * Screen::DesignWidth * Screen::DesignHeight * 4;

    /// One for each download, whose drawings then share it; tests may give it smaller bounds.
    static std::shared_ptr<DrawingBudget> NewBudget(
        std::chrono::milliseconds processorTime = std::chrono::seconds(BudgetCpuSeconds), int64_t bytes = BudgetBytes);

    /// The size that Draw draws at: as Texture::DrawnSvgSize, but never past the design screen, keeping its shape.
    /// Nothing is shown larger than the screen, whose picture has the design size at the most, so a drawing of a
    /// larger size, such as a background of 2160 by 3840, costs its download a quarter of the memory and time and
    /// looks the same.
    static std::optional<std::pair<int, int>> DrawnSize(std::string_view svg, int width);
    /// The bytes of the pixels that Draw draws it to, 0 for a drawing whose size cannot be read.
    static int64_t DrawnBytes(std::string_view svg, int width);
    /// The drawings of a download, before any of them is drawn, would be drawn to this many bytes together: past the
    /// budget's bound, it is refused at once, so that nothing of it is drawn. False when it is refused.
    static bool Foresee(const std::shared_ptr<DrawingBudget>& budget, int64_t bytes);

    /// As Texture::DrawSvg at DrawnSize, on any thread. A drawing refused once is refused again at once, without a
    /// child. With a budget, once one of its drawings is refused, they have used its processor time together, or the
    /// next would take their pixels past its bytes, the others are refused at once and those under way are ended. A
    /// drawing that could not be judged (no child could be started, or the machine lacked the memory that the drawing
    /// may use) comes back empty too, but is drawn afresh when it is asked for again; `isMachineShort`, when given,
    /// then tells it from a drawing that is refused.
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
    /// The bytes of pixels that all children together have drawn so far, for tests.
    static int64_t BytesDrawn();
    /// The bytes of pixels that the budget's drawings have been given, those under way among them, for tests.
    static int64_t BytesTaken(const DrawingBudget& budget);
    /// For tests: the next `count` children fail to start, as on a machine that has run out of processes.
    static void FailStartsForTests(int count);
    /// For tests: children start as on a machine with only this much memory left for each; 0 for the machine as it is.
    static void SetMachineMemoryForTests(int64_t bytes);
};

}
