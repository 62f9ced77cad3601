#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/render/fenced_drawing.h"
#include "tests/driver/full_screen_drawing.h"

namespace {

using Engine::DrawingBudget;
using Engine::FencedDrawing;

/// The workers that draw a page's pictures ahead.
constexpr int Workers = 6;

/// 170 bytes whose ten billion dashes would keep the drawing library busy for hours.
std::string Dashes(int number) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="1024" height="1024"><!--)" + std::to_string(number) +
           R"(--><path d="M0 0 L1000000 1000000" stroke="#000" stroke-width="2" )"
           R"(stroke-dasharray="0.0001 0.0001"/></svg>)";
}

/// What one downloaded bundle of `count` full-screen drawings of `circles` circles each costs its drawing programs,
/// drawn six at a time as a story's pictures are: counted in processor time and children, never on the clock, so that
/// a busy machine changes nothing; the time reported is theirs. `budget share` is the part of the bundle's budget that
/// they used, `room` how many times slower a phone could be and still draw them all, for a bundle that was not refused.
void BundleOfDrawings(benchmark::State& state, int count, int circles, bool isDashes = false, int width = 1080,
                      int height = 1920) {
    static std::atomic<int> numbered = 0;
    double processorSeconds = 0, drawn = 0, children = 0, refused = 0, megabytes = 0;
    for (auto _ : state) {
        std::vector<std::string> drawings;
        // Numbered afresh every time, so that nothing of an earlier bundle is remembered.
        for (int i = 0; i < count; ++i) {
            drawings.push_back(isDashes ? Dashes(numbered++)
                                        : Driver::FullScreenDrawing(numbered++, circles, width, height));
        }
        const std::shared_ptr<DrawingBudget> budget = FencedDrawing::NewBudget();
        const auto usedBefore = FencedDrawing::ChildrenProcessorTime();
        const int64_t bytesBefore = FencedDrawing::BytesDrawn();
        const int64_t startedBefore = FencedDrawing::ChildrenStarted();
        std::atomic<int> next = 0, done = 0;
        std::vector<std::thread> workers;
        for (int worker = 0; worker < Workers; ++worker) {
            workers.emplace_back([&] {
                for (size_t i = next++; i < drawings.size(); i = next++) {
                    if (!FencedDrawing::Draw(drawings[i], 0, budget).IsEmpty()) ++done;
                }
            });
        }
        for (std::thread& worker : workers) worker.join();
        const double used = static_cast<double>((FencedDrawing::ChildrenProcessorTime() - usedBefore).count()) / 1e6;
        // The children's processor time stands for the iteration's time, in place of the clock's.
        state.SetIterationTime(used);
        processorSeconds += used;
        drawn += done;
        children += static_cast<double>(FencedDrawing::ChildrenStarted() - startedBefore);
        refused += FencedDrawing::IsRefused(*budget) ? 1 : 0;
        megabytes += static_cast<double>(FencedDrawing::BytesDrawn() - bytesBefore) / 1e6;
    }
    const auto average = benchmark::Counter::kAvgIterations;
    state.counters["drawings"] = count;
    state.counters["drawn"] = {drawn, average};
    state.counters["children"] = {children, average};
    state.counters["processor s"] = {processorSeconds, average};
    state.counters["processor s each"] = processorSeconds / children;
    state.counters["budget share"] = {processorSeconds / FencedDrawing::BudgetCpuSeconds, average};
    if (refused == 0) {
        const double budget = FencedDrawing::BudgetCpuSeconds * static_cast<double>(state.iterations());
        state.counters["room"] = budget / processorSeconds;
    }
    state.counters["refused"] = {refused, average};
    state.counters["MB drawn"] = {megabytes, average};
}

// The honest stories that a season may send: 15, 30 and 60 backgrounds of about a tenth of a second each.
void HonestBundle(benchmark::State& state) { BundleOfDrawings(state, static_cast<int>(state.range(0)), 150); }
BENCHMARK(HonestBundle)->Arg(15)->Arg(30)->Arg(60)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

// Backgrounds made for a screen twice the design's, 2160 by 3840, drawn at the design's: 60 of them with 150 circles,
// and with 450, three times the circles.
void LargeBundle(benchmark::State& state) {
    BundleOfDrawings(state, 60, static_cast<int>(state.range(0)), false, 2160, 3840);
}
BENCHMARK(LargeBundle)->Arg(150)->Arg(450)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

// A hostile bundle: 200 drawings of several tenths of a second each, every one within its own bound. The budget cuts
// it off: `processor s` stays near the budget, and most of it is never drawn.
void CostlyBundle(benchmark::State& state) { BundleOfDrawings(state, 200, static_cast<int>(state.range(0))); }
BENCHMARK(CostlyBundle)->Arg(800)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// 200 drawings of endless dashes: each child is ended at its own bound, and the first refused refuses the rest, so
// that the bundle costs a drawing's bound on each worker.
void EndlessBundle(benchmark::State& state) { BundleOfDrawings(state, 200, 0, true); }
BENCHMARK(EndlessBundle)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}
