#include <algorithm>
#include <chrono>

#include <benchmark/benchmark.h>

#include "benchmarks/allocation_count.h"
#include "benchmarks/play_bench.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/ui/painter.h"
#include "features/ingame/screens/in_game_view.h"

namespace {

/// A whole frame of play on the real play screen: the rules, the screen's late frame (presses, judgements, combo,
/// fever, notes), the engine's step with its clips and layout, and the painting of the draw list; all our own work up
/// to the GL calls. Every note is hit on time, so fever and super fever come and stay. The first 15 seconds of the
/// song are played before the measuring starts: they build each graphic's mesh and the draw list once. Budgets: 1 ms
/// at the 99th percentile, no allocation in a frame without a judgement and 8 in one with, 20 draw calls.
void PlayScreenFrame(benchmark::State& state) {
    PlayBench play;
    const Ref<Engine::SceneOperation> load = Engine::Scenes::Load("InGame");
    for (int frame = 0; frame < 3; ++frame) Engine::World::Step(1 / 60.0f, false);
    if (!load->Error().empty()) state.SkipWithError(load->Error().c_str());
    const Handle<Program::View::InGameView> view = Engine::Scenes::FindComponent<Program::View::InGameView>(true);
    play.Open(PlayBench::PlainCells(), Program::View::InGameView::TrackHeight);
    if (view) {
        view->Open(play.Start(), play.Player().DataManager(), {});
        view->Init();
    } else {
        state.SkipWithError("the play screen has no view");
    }
    play.Player().Play();
    size_t drawCalls = 0;
    std::vector<double> micros;
    micros.reserve(state.max_iterations);
    // Gives the frame's judgements and draw calls.
    const auto step = [&] {
        play.Player().OnUpdate();
        const int judged = play.JudgedThisFrame();
        if (view) {
            view->OnUpdate();
            view->OnUpdatePlayer01(static_cast<float>(play.Data().Time()->Elapsed()));
        }
        play.Data().InitFrame();
        Engine::World::Step(1 / 60.0f, false);
        return std::pair(judged, Engine::Painter::Paint().Batches().size());
    };
    for (int warm = 0; warm < 15 * 60; ++warm) {
        play.NextFrame();
        step();
        play.EndFrame(0, 0);
    }
    play.ResetCounts();
    for (auto _ : state) {
        if (play.Ended() || !view) {
            state.SkipWithError("the chart ended: run fewer frames");
            break;
        }
        play.NextFrame();
        const auto began = std::chrono::steady_clock::now();
        const int64_t before = AllocationCount();
        const auto [judged, calls] = step();
        const int64_t made = AllocationCount() - before;
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - began).count());
        drawCalls = std::max(drawCalls, calls);
        play.EndFrame(judged, made);
    }
    std::sort(micros.begin(), micros.end());
    state.counters["p99 us"] = micros.empty() ? 0 : micros[micros.size() * 99 / 100];
    play.Report(state);
    state.counters["draw calls"] = static_cast<double>(drawCalls);
    state.counters["fever"] = static_cast<double>(play.Data().Dynamic()->feverStatus());
    state.SetLabel("the play screen at 20 notes a second; budget 1 ms at p99, allocations 0 and 8, 20 draw calls");
    if (view) view->Close();
    play.Close();
    Engine::World::Close();
}
BENCHMARK(PlayScreenFrame)->Iterations(2400)->Unit(benchmark::kMicrosecond);

}
