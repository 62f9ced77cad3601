#include <benchmark/benchmark.h>

#include "benchmarks/allocation_count.h"
#include "benchmarks/play_bench.h"

namespace {

using namespace Program::InGame;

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
/// frame. With `skills`, one cell raises the notes' scores for five seconds whenever the combo is 50 or more, and
/// another heals on a two-second tick all play long. Budget: with the screen's part, 1 ms at the 99th percentile; no
/// allocation in a frame without a judgement, 8 in one with.
void RunPlayFrame(benchmark::State& state, bool skills) {
    List<PlayCell> cells = PlayBench::PlainCells();
    if (skills) {
        cells[0].skill = MakeSkill("SctNoteJudgeScoreAfter", "ScComboCount|SccGreaterThanEqual#50",
                                   "StNoteAll|SaNoteFinalBonusScorePercent#20|SdTimeOut#5");
        cells[1].skill = MakeSkill("SctGameStart", "ScAlwaysTrue", "StHp|SaIncrease#3|SdTimeOutTick#60#2");
    }
    PlayBench play;
    play.Open(cells);
    play.Player().Play();
    for (auto _ : state) {
        if (play.Ended()) {
            state.SkipWithError("the chart ended: run fewer frames");
            break;
        }
        play.NextFrame();
        const int64_t before = AllocationCount();
        play.Player().OnUpdate();
        const int judged = play.JudgedThisFrame();
        play.Data().InitFrame();
        play.EndFrame(judged, AllocationCount() - before);
    }
    play.Report(state);
    const auto& result = *play.Data().Result();
    state.counters["perfect"] = result.GetJudgeValue(GameResult::JudgeValueType::JudgeCount, Note::JudgeType::Perfect);
    if (skills) state.counters["skills fired"] = result.GetNormalValue(GameResult::NormalValueType::ActivateSkillCount);
    state.SetLabel("20 notes a second; budget 1 ms with the screen, allocations 0 and 8");
}
void PlayFrame(benchmark::State& state) { RunPlayFrame(state, false); }
void PlayFrameWithSkills(benchmark::State& state) { RunPlayFrame(state, true); }
BENCHMARK(PlayFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlayFrameWithSkills)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}
