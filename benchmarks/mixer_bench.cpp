#include <ctime>

#include <benchmark/benchmark.h>

#include "audio/sound/mini_audio.h"
#include "native/mixer/offline.h"
#include "runtime/system/program_folder.h"
#include "tests/support/drift_run.h"

namespace {

using Vorl::MiniAudio;

/// Each iteration mixes one second in blocks of 10 ms, so 10 ms of CPU time are 1% of a core. Budget: 2% for 32 plays.
/// Streams add the decoding of their Vorbis, which the game does on the feeder's thread.
void MixOneSecond(benchmark::State& state, int bufferPlays, int streamPlays) {
    const auto clock = VirtualClock::Install();
    MiniAudio::Mount(512, 32, 1.0f / 30, -1);
    Mixer::StartOfflineMix();

    const std::string song = (ProgramFolder() / "content/songs/soda_pop/soda_pop.a").string();
    const auto buffer = MiniAudio::OpenOneshot(song, false, 0);
    for (int i = 0; buffer && i < bufferPlays + streamPlays; ++i) {
        const auto sound = i < bufferPlays ? buffer : MiniAudio::OpenOneshot(song, true, 0);
        sound->Play(0.2f, 0, static_cast<float>(i), true);
    }
    if (MiniAudio::GetPlayCount() != bufferPlays + streamPlays) state.SkipWithError("the sample song did not play");

    const std::clock_t start = std::clock();
    for (auto _ : state) {
        for (int block = 0; block < 100; ++block) {
            clock->Advance(TimeSpan::FromMilliseconds(10));
            benchmark::DoNotOptimize(Mixer::TakeOfflineMix());
        }
    }
    const double cpuSeconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    state.counters["core_percent"] = {100 * cpuSeconds, benchmark::Counter::kAvgIterations};

    MiniAudio::Unmount();
    Clock::SetSource(nullptr);
}
BENCHMARK_CAPTURE(MixOneSecond, 32_plays, 32, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MixOneSecond, 4_streams, 0, 4)->Unit(benchmark::kMillisecond);

/// The argument is the error of the sound card's crystal, in parts per million. Budget: 5 ms.
void SongDrift(benchmark::State& state) {
    DriftRun::Result result;
    for (auto _ : state) result = DriftRun::Measure(static_cast<double>(state.range()) * 1e-6);
    state.counters["drift_ms"] = result.drift * 1000;
    state.counters["reported_error_ms"] = result.reportedError * 1000;
    state.counters["latency_ms"] = result.latency * 1000;
    state.counters["after_pause_ms"] = result.driftAfterPause * 1000;
    state.SetLabel("the song against the chart clock over a whole song and after a pause; budget 5 ms");
}
BENCHMARK(SongDrift)->Arg(-200)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

}
