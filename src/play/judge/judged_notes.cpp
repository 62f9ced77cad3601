// The judged-note pipeline: statistics, fever, HP and score of every note judged in a frame.
#include "play/judge/judge_manager.h"

namespace Program::InGame {

using JudgeType = Note::JudgeType;
using Timing = Model::Domain::Type::SkillCheckTimingType;
using NormalValueType = GameResult::NormalValueType;

// Each stage reads the note's record again after the hooks, so a judgement, damage or critical
// flag that a skill changes in one stage is what the next one works with. Fever, HP and combo
// carry over from note to note, which makes the order of the stages and of the lanes part of the
// result.
void JudgeManager::ProcessJudgedNotes(double elapsed) {
    DataManager& data = Data();
    DynamicData& state = *data.Dynamic();
    GameResult& result = *data.Result();
    for (int lane = 0; lane < Note::ChannelCount; ++lane) {
        // By index: a skill may judge more notes of this frame while the walk is on.
        auto& judged = state.currentFrameJudgedStaticNotes[lane];
        for (int i = 0; i < judged.Count(); ++i) {
            const Ref<Note> note = judged[i];
            Note::JudgedData& record = note->JudgedRecent();
            // A note that already went through this frame (the pause that running out of HP brings runs the
            // pipeline again) must not count twice.
            if (record.judgeSealed) continue;
            Hook(Timing::SctNoteJudgeConvertBefore, lane, note);
            // Set before anything is counted, so a nested run started by a later hook skips this
            // note instead of counting it again.
            record.judgeSealed = true;
            result.AddCountByJudgedNote(*note, Note::IsValidJudge(record.judge));
            Hook(Timing::SctNoteJudgeConvertAfter, lane, note);
            Hook(Timing::SctNoteJudgeFeverBefore, lane, note);
            ProcessFeverGauge(elapsed, note, record.judge);
            // Taken after the gauge stage: the note that fills the Normal gauge is itself
            // recorded, and later scored, under Fever.
            record.SetJudgedFever(state.feverStatus());
            Hook(Timing::SctNoteJudgeFeverAfter, lane, note);
            Hook(Timing::SctNoteJudgeHpBefore, lane, note);
            if (record.judge == JudgeType::Miss) {
                // The record keeps the full damage even when less HP was left: 30 HP and 50 damage
                // give 0 HP and a recorded 50.
                record.hpDamage = state.avHpDamage.Value();
                state.hp = std::max(0.0, state.hp - record.hpDamage);
            }
            if (record.hpDamage > 0) {
                Hook(Timing::SctHpDamageAll, lane, note);
                Hook(Timing::SctHpDamage, lane, note);
            }
            if (record.hpHeal > 0) Hook(Timing::SctHpHeal, lane, note);
            Hook(Timing::SctNoteJudgeHpAfter, lane, note);
            Hook(Timing::SctNoteJudgeScoreBefore, lane, note);
            if (record.isCritical) Hook(Timing::SctCritical, lane, note);
            // Must come before the test of record.score, and after the score and critical hooks so
            // that what they change can still count.
            data.SetScore(*note, record.judge);
            if (record.score > 0) {
                result.AddScoreByJudgedNote(*note, record.score, record.judge);
                state.currentFrameTotalAddScore += record.score;
                Hook(Timing::SctNoteJudgeScoreAfter, lane, note);
            }
        }
    }
}

void JudgeManager::ProcessFeverGauge(double elapsed, const Ref<Note>& note, JudgeType judged) {
    DataManager& data = Data();
    DynamicData& state = *data.Dynamic();
    // A miss empties the gauges of all levels and drops straight to Normal, even from super fever.
    if (judged == JudgeType::Miss) {
        state.feverGauges = {};
        OnChangeFeverStatus(elapsed, FeverStatus::Normal, note, false);
        return;
    }
    if (!Note::IsValidJudge(judged)) return;
    const FeverStatus level = state.feverStatus();
    auto& steps = level == FeverStatus::Normal ? state.avGaugeIncStepNormal
                  : level == FeverStatus::Fever ? state.avGaugeIncStepFever
                                                : state.avGaugeIncStepSuperFever;
    const AffectValues& step = steps[size_t(judged)];
    state.SetLastFeverGaugeAdd(level, judged);
    // Each level fills its own gauge. With a length of 100, a gauge at 98 and a step of 3 reach
    // 101 and raise the level; the next gauge starts anew, so the extra 1 is not carried over.
    state.feverGauges[size_t(level)] += step.Value();
    // There is no level above this one. Notes still add to the gauge here, working against the
    // cooldown.
    if (level == FeverStatus::SuperFever) return;
    if (state.feverGauges[size_t(level)] >= data.Static()->feverGaugeLength[size_t(level)]) {
        OnChangeFeverStatus(elapsed, level == FeverStatus::Normal ? FeverStatus::Fever : FeverStatus::SuperFever, note,
                            true);
    }
}

void JudgeManager::OnChangeFeverStatus(double elapsed, FeverStatus fever, const Ref<Note>& note, bool isUp) {
    DataManager& data = Data();
    DynamicData& state = *data.Dynamic();
    const FeverStatus old = state.feverStatus();
    if (fever == old) return;
    // The time goes to the level being left, so this must run before the status and its start time
    // change. Normal entered at 10.0 and left at 25.5 adds 15.5 to Normal.
    data.Result()->AddFeverValue(GameResult::FeverValueType::PlayTime, old, elapsed - state.feverStatusChangedTime);
    state.feverStatusChangedTime = elapsed;
    state.SetFeverStatus(fever);
    state.feverGauges[size_t(fever)] = 0;
    if (isUp) {
        if (fever == FeverStatus::SuperFever) {
            // Super fever starts full because its gauge drains; from 0 the first cooldown step
            // would end it.
            state.feverGauges[size_t(FeverStatus::SuperFever)] =
                data.Static()->feverGaugeLength[size_t(FeverStatus::SuperFever)];
            data.Result()->AddNormalCount(NormalValueType::ActivateSuperFeverCount, 1);
        } else if (fever == FeverStatus::Fever) {
            data.Result()->AddNormalCount(NormalValueType::ActivateFeverCount, 1);
        }
    }
    Hook(Timing::SctFeverLevelChange, note ? note->ChannelId() : -1, note);
}

// Call it during super fever only, as the level is not checked here. A step of 10 over 0.5 seconds
// takes 5 off the gauge, and a gauge at exactly 0 still holds the level until the next drain.
void JudgeManager::SuperFeverCoolDown(double elapsed, double deltaTime, int) {
    DynamicData& state = *Data().Dynamic();
    double& gauge = state.feverGauges[size_t(FeverStatus::SuperFever)];
    gauge -= state.avGaugeDecStepSuperFever.Value() * deltaTime;
    if (gauge < 0) {
        // Fever then starts from an empty gauge and has to be filled again. No note caused this
        // change, so the hook gets lane -1 and a null note.
        state.feverGauges = {};
        OnChangeFeverStatus(elapsed, FeverStatus::Fever, nullptr, false);
    }
}

}
