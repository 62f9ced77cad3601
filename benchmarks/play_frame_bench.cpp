#include <fstream>

#include <benchmark/benchmark.h>

#include "benchmarks/allocation_count.h"
#include "content/domain/asset/config_data.h"
#include "content/services/config.h"
#include "core/data/model.h"
#include "native/sequencer/chart_file.h"
#include "native/sequencer/seq.h"
#include "net/net_time.h"
#include "play/chart/seq_context_wrapper.h"
#include "play/session/player_manager.h"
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

Ref<Program::Model::Service::Content::Skill> MakeSkill(const char* timing, const char* condition, const char* effect) {
    auto row = MakeRef<Program::Model::Domain::Asset::SkillData>();
    row->family = Program::Model::Domain::Type::FamilyType::Score;
    row->skillCheckTiming = timing;
    row->skillCondition = condition;
    row->skillEffect = effect;
    row->skillActiveProb = 100;
    row->skillActiveCount = -1;
    return MakeRef<Program::Model::Service::Content::Skill>(row);
}

/// The rules' part of a frame of play: the clock, the touches, the judgement with its pipeline, and the end of the
/// frame. Every note is hit on time. With `skills`, one cell raises the notes' scores for five seconds whenever the
/// combo is 50 or more, and another heals on a two-second tick all play long. Budget: with the screen's part, 1 ms at
/// the 99th percentile; no allocation in a frame without a judgement, 8 in one with.
void RunPlayFrame(benchmark::State& state, bool skills) {
    const auto clock = VirtualClock::Install();
    seq_open(6, 6, 12);
    if (!ConfigRows::IsOpened()) ConfigRows::Open([](const auto& row) { return row->code; });
    Program::Model::Service::Content::Config::Open();
    Program::Core::NetTime::Open();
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
        if (skills) {
            cells[0].skill = MakeSkill("SctNoteJudgeScoreAfter", "ScComboCount|SccGreaterThanEqual#50",
                                       "StNoteAll|SaNoteFinalBonusScorePercent#20|SdTimeOut#5");
            cells[1].skill = MakeSkill("SctGameStart", "ScAlwaysTrue", "StHp|SaIncrease#3|SdTimeOutTick#60#2");
        }
        start->myPlayer->Init(info, cells, 1, 0, 0);
        start->myPlayer->song = song;
        start->myPlayer->syncTouch = 0;
        SeqContextWrapper::CreateContext(song.Get(), 0, start->myPlayer->context);
        auto touches = MakeRef<Program::InGame::Testing::FakeTouches>();
        Ref<PlayerManager> player = MakeRef<PlayerManager>();
        player->Open(start, touches, nullptr);
        player->OnResize(1700, {0, 0}, {1, 1});
        player->Play();
        DataManager& data = *player->DataManager();
        const auto& notes = data.Notes()->PrebuiltNotes();
        int next = 0;
        int64_t quietFrames = 0, quietAllocations = 0, judgedFrames = 0, judgedAllocations = 0;
        for (auto _ : state) {
            if (data.Time()->IsDone()) {
                state.SkipWithError("the chart ended: run fewer frames");
                break;
            }
            clock->Advance(TimeSpan::FromSeconds(1.0 / 60));
            const double now = data.Time()->Elapsed() + 1.0 / 60;
            for (; next < notes.Count() && notes[next]->TimeStart() <= now + 1.0 / 120; ++next) {
                touches->Press(notes[next]->ChannelId());
            }
            const int64_t before = AllocationCount();
            player->OnUpdate();
            int judged = 0;
            for (const auto& lane : data.Dynamic()->currentFrameJudgedStaticNotes) judged += lane.Count();
            data.InitFrame();
            touches->Forget();
            const int64_t made = AllocationCount() - before;
            (judged > 0 ? judgedFrames : quietFrames) += 1;
            (judged > 0 ? judgedAllocations : quietAllocations) += made;
        }
        state.counters["allocations, no judgement"] = quietFrames ? double(quietAllocations) / quietFrames : 0;
        state.counters["allocations, judgement"] = judgedFrames ? double(judgedAllocations) / judgedFrames : 0;
        state.counters["perfect"] =
            data.Result()->GetJudgeValue(GameResult::JudgeValueType::JudgeCount, Note::JudgeType::Perfect);
        if (skills)
            state.counters["skills fired"] =
                data.Result()->GetNormalValue(GameResult::NormalValueType::ActivateSkillCount);
        state.SetLabel("20 notes a second; budget 1 ms with the screen, allocations 0 and 8");
        player->Close();
        start->Close();
    }
    Program::Core::NetTime::Close();
    Program::Model::Service::Content::Config::Close();
    ConfigRows::Close();
    seq_close();
    Clock::SetSource(nullptr);
}
void PlayFrame(benchmark::State& state) { RunPlayFrame(state, false); }
void PlayFrameWithSkills(benchmark::State& state) { RunPlayFrame(state, true); }
BENCHMARK(PlayFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlayFrameWithSkills)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}
