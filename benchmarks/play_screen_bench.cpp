#include <algorithm>
#include <chrono>
#include <fstream>

#include <benchmark/benchmark.h>

#include "benchmarks/allocation_count.h"
#include "content/domain/asset/config_data.h"
#include "content/services/config.h"
#include "content/services/locale.h"
#include "core/data/model.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/ui/painter.h"
#include "features/ingame/screens/in_game_view.h"
#include "native/sequencer/chart_file.h"
#include "native/sequencer/seq.h"
#include "net/net_time.h"
#include "play/chart/seq_context_wrapper.h"
#include "play/session/player_manager.h"
#include "play/session/time_controller.h"
#include "runtime/system/temporary_folder.h"
#include "runtime/time/clock.h"
#include "tests/play/fake_touches.h"

namespace {

using namespace Program::InGame;
using ConfigRows = MVC::Model<int64_t, Program::Model::Domain::Asset::GameConfigData>;

/// A minute of twenty notes a second over the four lanes, every fifth a long one.
std::string WriteChart(const TemporaryFolder& folder) {
    Sequencer::ChartFile chart;
    chart.length = 62 * 960;
    chart.tempos = {{0, 120}};
    chart.events.push_back({960, Sequencer::ChartFile::SongChannel, 0});
    for (int i = 0; i < 20 * 60; ++i) chart.events.push_back({960 + i * 48, i % 4, i % 5 == 0 ? 96 : 0});
    const std::string path = (folder.Path() / "chart.json").string();
    std::ofstream(path) << chart.Write();
    return path;
}

/// A whole frame of play on the real play screen: the rules, the screen's late frame (presses, judgements, combo,
/// fever, notes), the engine's step with its clips and layout, and the painting of the draw list; all our own work up
/// to the GL calls. Every note is hit on time, so fever and super fever come and stay. The first 15 seconds of the
/// song are played before the measuring starts: they build each graphic's mesh and the draw list once. Budgets: 1 ms
/// at the 99th percentile, no allocation in a frame without a judgement and 8 in one with, 20 draw calls.
void PlayScreenFrame(benchmark::State& state) {
    const auto clock = VirtualClock::Install();
    seq_open(6, 6, 12);
    if (!ConfigRows::IsOpened()) ConfigRows::Open([](const auto& row) { return row->code; });
    Program::Model::Service::Content::Config::Open();
    // The top bar prepares its messages when the play opens.
    Program::Model::Service::Content::Locale::Open();
    Program::Core::NetTime::Open();
    const Ref<Engine::SceneOperation> load = Engine::Scenes::Load("InGame");
    for (int frame = 0; frame < 3; ++frame) Engine::World::Step(1 / 60.0f, false);
    if (!load->Error().empty()) state.SkipWithError(load->Error().c_str());
    const Handle<Program::View::InGameView> view = Engine::Scenes::FindComponent<Program::View::InGameView>(true);
    {
        TemporaryFolder folder;
        Ref<PlaySong> song = MakeRef<PlaySong>();
        song->code = 1;
        song->audioUri = "file:///song.a";
        song->chartUris = {WriteChart(folder)};
        Ref<PlayGameInfo> info = MakeRef<PlayGameInfo>();
        info->noteDrop = 1.6;
        info->familyProbs = {0.25, 0.25, 0.25, 0.25};
        Ref<GameStartData> start = MakeRef<GameStartData>();
        start->SetGameMode(*info);
        List<PlayCell> cells;
        for (int lane = 0; lane < 4; ++lane) cells.Add({100 + lane, 250, 100, nullptr});
        start->myPlayer->Init(info, cells, 1, 0, 0);
        start->myPlayer->song = song;
        start->myPlayer->syncTouch = 0;
        SeqContextWrapper::CreateContext(song.Get(), 0, start->myPlayer->context);
        auto touches = MakeRef<Program::InGame::Testing::FakeTouches>();
        Ref<PlayerManager> player = MakeRef<PlayerManager>();
        player->Open(start, touches, nullptr);
        player->OnResize(Program::View::InGameView::TrackHeight, {0, 0}, {1, 1});
        DataManager& data = *player->DataManager();
        if (view) {
            view->Open(start, player->DataManager(), {});
            view->Init();
        } else {
            state.SkipWithError("the play screen has no view");
        }
        player->Play();
        const auto& notes = data.Notes()->PrebuiltNotes();
        int next = 0;
        const auto frame = [&] {
            clock->Advance(TimeSpan::FromSeconds(1.0 / 60));
            const double now = data.Time()->Elapsed() + 1.0 / 60;
            for (; next < notes.Count() && notes[next]->TimeStart() <= now + 1.0 / 120; ++next) {
                touches->Press(notes[next]->ChannelId());
            }
        };
        int64_t quietFrames = 0, quietAllocations = 0, judgedFrames = 0, judgedAllocations = 0;
        size_t drawCalls = 0;
        std::vector<double> micros;
        micros.reserve(state.max_iterations);
        const auto step = [&] {
            player->OnUpdate();
            if (view) {
                view->OnUpdate();
                view->OnUpdatePlayer01(static_cast<float>(data.Time()->Elapsed()));
            }
            data.InitFrame();
            Engine::World::Step(1 / 60.0f, false);
            Engine::Painter::Paint();
            touches->Forget();
        };
        for (int warm = 0; warm < 15 * 60; ++warm) {
            frame();
            step();
        }
        for (auto _ : state) {
            if (data.Time()->IsDone() || !view) {
                state.SkipWithError("the chart ended: run fewer frames");
                break;
            }
            frame();
            const auto began = std::chrono::steady_clock::now();
            const int64_t before = AllocationCount();
            player->OnUpdate();
            int judged = 0;
            for (const auto& lane : data.Dynamic()->currentFrameJudgedStaticNotes) judged += lane.Count();
            view->OnUpdate();
            view->OnUpdatePlayer01(static_cast<float>(data.Time()->Elapsed()));
            data.InitFrame();
            Engine::World::Step(1 / 60.0f, false);
            drawCalls = std::max(drawCalls, Engine::Painter::Paint().Batches().size());
            const int64_t made = AllocationCount() - before;
            micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - began).count());
            touches->Forget();
            (judged > 0 ? judgedFrames : quietFrames) += 1;
            (judged > 0 ? judgedAllocations : quietAllocations) += made;
        }
        std::sort(micros.begin(), micros.end());
        state.counters["p99 us"] = micros.empty() ? 0 : micros[micros.size() * 99 / 100];
        state.counters["allocations, no judgement"] = quietFrames ? double(quietAllocations) / quietFrames : 0;
        state.counters["allocations, judgement"] = judgedFrames ? double(judgedAllocations) / judgedFrames : 0;
        state.counters["draw calls"] = static_cast<double>(drawCalls);
        state.counters["fever"] = static_cast<double>(data.Dynamic()->feverStatus());
        state.SetLabel("the play screen at 20 notes a second; budget 1 ms at p99, allocations 0 and 8, 20 draw calls");
        if (view) view->Close();
        player->Close();
        start->Close();
    }
    Engine::World::Close();
    Program::Core::NetTime::Close();
    Program::Model::Service::Content::Locale::Close();
    Program::Model::Service::Content::Config::Close();
    ConfigRows::Close();
    seq_close();
    Clock::SetSource(nullptr);
}
BENCHMARK(PlayScreenFrame)->Iterations(2400)->Unit(benchmark::kMicrosecond);

}
