/*
 * Measures the time, allocations and draw calls of a frame of the gallery scene while nothing acts
 * on it.
 */
#include <benchmark/benchmark.h>

#include "benchmarks/allocation_count.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/ui/painter.h"

namespace {

using namespace Engine;

/// All our own work in a frame, up to the GL calls.
const DrawList& Frame() {
    World::Step(1 / 60.0f, false);
    return Painter::Paint();
}

void StillFrame(benchmark::State& state) {
    const Ref<SceneOperation> load = Scenes::Load("Gallery");
    // These 600 steps of 1/60 give the scene ten seconds to load and settle, and the load's error
    // is read only after them.
    for (int frame = 0; frame < 600; ++frame) Frame();
    if (!load->Error().empty()) state.SkipWithError(load->Error().c_str());

    const int64_t allocationsBefore = AllocationCount();
    for (auto _ : state) Frame();
    const double allocations = AllocationCount() - allocationsBefore;

    state.counters["allocations"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
    // This extra frame is painted after the allocations are taken, so it does not count among
    // them.
    state.counters["draw calls"] = Frame().Batches().size();
    state.SetLabel("the gallery; budget 0.5 ms and 60 draw calls");
    World::Close();
}

BENCHMARK(StillFrame)->Unit(benchmark::kMillisecond);

}
