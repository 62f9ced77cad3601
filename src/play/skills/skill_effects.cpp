// What each effect target does to a play when an effect starts, ticks, meets a judged note and ends.
#include <algorithm>
#include <cmath>

#include "play/rules/skill_matching.h"
#include "play/session/data_manager.h"
#include "play/skills/cell_skill_rules.h"
#include "runtime/enum_names.h"
#include "runtime/format.h"
#include "runtime/log.h"

namespace Program::InGame {

using namespace Model::Domain::Type;
using Model::Service::Content::CellSkill::AffectValues;
using Model::Service::Content::CellSkill::FamilyOf;
using EffectItem = CellSkillRules::EffectItem;
using RuntimeData = CellSkillRules::RuntimeData;
using RuntimeParam = CellSkillRules::RuntimeParam;

namespace {

// Caps how many notes one call of CollectNote can gather, and so how many a single apply can
// change. The list is reserved to this size once, in the constructor, and reused by each later
// call.
constexpr int NoteBufferSize = 128;

// The apply type decides how this number is read: as plain points, as a percentage or as a number
// of fever steps.
double Amount(const EffectItem& item) { return item.GetApplyType().Value().GetNumber(); }

/// Puts the effect's modifier on the value, or takes it off. False for an apply type that is no modifier.
bool TargetStatusChange(AffectValues& value, SkillApplyType type, double amount, bool activate) {
    // Taking off mirrors putting on with the same sign. A decrease of 20 adds -20 at the start and
    // removes -20 at the end, so modifiers that other effects put on the same value stay as they
    // are.
    switch (type) {
        case SkillApplyType::SaIncrease: activate ? value.AddValue(amount) : value.RemoveValue(amount); return true;
        case SkillApplyType::SaDecrease: activate ? value.AddValue(-amount) : value.RemoveValue(-amount); return true;
        case SkillApplyType::SaIncreasePercent:
            activate ? value.AddPercent(amount) : value.RemovePercent(amount);
            return true;
        case SkillApplyType::SaDecreasePercent:
            activate ? value.AddPercent(-amount) : value.RemovePercent(-amount);
            return true;
        default: return false;
    }
}

/// Sets a value between 0 and `most`. False for an apply type that sets nothing.
bool TargetValueChange(double& value, SkillApplyType type, double amount, double most) {
    // The percentage is of the full range, not of the present value: with amount 25 and most 400
    // the share is 100, whether the value stands at 10 or at 390. An increase from 390 then stops
    // at 400.
    const double share = amount * most * 0.01;
    switch (type) {
        case SkillApplyType::SaAssign: value = amount; return true;
        case SkillApplyType::SaIncrease: value = std::min(value + amount, most); return true;
        case SkillApplyType::SaDecrease: value = std::max(value - amount, 0.0); return true;
        case SkillApplyType::SaAssignPercent: value = share; return true;
        case SkillApplyType::SaIncreasePercent: value = std::min(value + share, most); return true;
        case SkillApplyType::SaDecreasePercent: value = std::max(value - share, 0.0); return true;
        default: return false;
    }
}

// A count already at 0 stays there instead of turning negative. ApplyToNotes reads a count that
// starts at 0 as no limit on the notes it changes.
void CountDown(RuntimeData& data) {
    if (data.RemainCount() > 0) data.SetRemainCount(data.RemainCount() - 1);
}

/// The family that a family change gives; a matched family is that of the skill of the lane's cell, and an empty
/// lane has none.
FamilyType GetFamilyType(const EffectItem& item, const DataManager& data, int lane) {
    const SkillFamilyType member = item.GetApplyType().Value().GetFamilyType();
    if (member == SkillFamilyType::SfFamilyMatched) {
        const PlayCell& cell = data.StartData()->myPlayer->Cell(lane);
        return cell.code >= 0 ? cell.Family() : FamilyType::Normal;
    }
    // A member that maps to no single family gives Normal, so the caller has a family to set in
    // each case.
    const std::optional<FamilyType> family = FamilyOf(member);
    return family && *family != FamilyType::Normal ? *family : FamilyType::Normal;
}

// A judge setting that is not among the four listed ones gives Miss.
Note::JudgeType GetJudgeType(const EffectItem& item) {
    switch (item.GetApplyType().Value().GetJudgeType()) {
        case SkillJudgeType::SjGood: return Note::JudgeType::Good;
        case SkillJudgeType::SjGreat: return Note::JudgeType::Great;
        case SkillJudgeType::SjPerfect: return Note::JudgeType::Perfect;
        case SkillJudgeType::SjIgnore: return Note::JudgeType::Ignored;
        default: return Note::JudgeType::Miss;
    }
}

// Used when a fever level is assigned outright; a setting other than the two fever levels brings
// the play back to Normal.
FeverStatus GetFeverStatus(const EffectItem& item) {
    switch (item.GetApplyType().Value().GetFeverLevelType()) {
        case SkillFeverLevelType::SflFever: return FeverStatus::Fever;
        case SkillFeverLevelType::SflSuperFever: return FeverStatus::SuperFever;
        default: return FeverStatus::Normal;
    }
}

/// Changes one note by the item's apply type; true when the change counts against the effect's count.
/// `heals` is whether a heal-amount bonus may act at all; `detailedLog` names the note in the log of a judgement
/// change.
bool ApplyNote(const EffectItem& item, const DataManager& data, Note& note, bool heals, bool detailedLog) {
    // This is a reference into the note, so the changes below stay on the note itself. Returning
    // false means nothing was changed, and callers then leave the effect's count alone.
    Note::JudgedData& record = note.JudgedRecent();
    const double amount = Amount(item);
    switch (item.GetApplyType().Type()) {
        case SkillApplyType::SaNoteFamilyType:
            // A sealed judgement refuses the family change as well as the judge change below.
            if (record.judgeSealed) return false;
            note.SetFamilyBySkill(GetFamilyType(item, data, note.ChannelId()));
            return true;
        case SkillApplyType::SaNoteJudgeType:
            // A note that has not been judged yet has no judgement to replace. It is refused
            // without using up the count, so the effect can still spend that count on a judged
            // note.
            if (record.judgeSealed || record.judge == Note::JudgeType::NotYet) return false;
            record.judge = GetJudgeType(item);
            Log::Info(detailedLog
                          ? Format("[Note Judge Changed] Note({0}) Judge({1})", note.EventId(), EnumName(record.judge))
                          : Format("[Note Judge Changed] - {0}", EnumName(record.judge)));
            return true;
        // Marking a note that is critical already still reports a change, so it uses up one of the
        // effect's count.
        case SkillApplyType::SaNoteCriticalScoreActive: record.isCritical = true; return true;
        case SkillApplyType::SaNoteFinalBonusScore: record.avBonusScore.AddValue(amount); return true;
        case SkillApplyType::SaNoteFinalBonusScorePercent: record.avBonusScore.AddPercent(amount); return true;
        case SkillApplyType::SaNoteFinalBonusScoreHealAmount:
            // The comparison is negated so that a NaN product is refused along with zero and
            // negative ones. With amount 2 and a recorded heal of 30 the bonus is 60; a note on
            // which no heal was recorded gets none.
            if (!heals || !(amount * record.hpHeal > 0)) return false;
            record.avBonusScore.AddValue(amount * record.hpHeal);
            return true;
        default: return false;
    }
}

// Relies on the order of the enum: the note targets must stand at or before StNoteInScreen. A note
// target declared after it would be sent to the hp, fever and modifier branches of OnApply.
bool IsNoteTarget(SkillTargetType target) { return target <= SkillTargetType::StNoteInScreen; }

}

CellSkillRules::CellSkillRules() { notes.Reserve(NoteBufferSize); }

// Gathers the notes an effect reaches at this moment. The result is the member list, which the
// next call clears and fills again, so a caller must be done with it before collecting once more.
// It comes back empty when the play is gone or the fever filter does not pass.
const List<Ref<Note>>& CellSkillRules::CollectNote(const EffectItem& item, const RuntimeData& data,
                                                   const RuntimeParam& param) {
    // Cleared before the early return, or a refused call would hand out the notes of the previous
    // one.
    notes.Clear();
    DataManager* play = param.data.Get();
    if (!play || !item.CheckFever(play->Dynamic()->feverStatus())) return notes;
    const DynamicData& state = *play->Dynamic();
    NoteDatas& all = *play->Notes();
    // The windows below start one drop time before the bottom of the screen. With bottom 10, top
    // 12 and drop 1.5, StNoteAll covers 8.5 to 13.5.
    const double bottom = state.showBottomGameTime, top = state.showTopGameTime, drop = all.NoteDropTime();
    // The target's number is a length of time for the time windows and a number of notes for
    // StNoteInCellChannelCount.
    const double at = data.ActivateElapsed(), span = item.GetApplyTarget().Value().GetNumber();
    auto take = [&](const List<Ref<Note>>& found) {
        for (const Ref<Note>& note : found) {
            // Counts the notes that passed the item's filter, so rejected ones take up no room.
            if (notes.Count() >= NoteBufferSize) break;
            if (note && item.CheckNote(*note)) notes.Add(note);
        }
    };
    auto takeOne = [&](const Ref<Note>& note) {
        if (note && item.CheckNote(*note)) notes.Add(note);
    };
    // Without a note to start from: the next note of any lane from this moment on.
    auto fallback = [&] { take(all.GetNotesByStartTimeAndCount(param.elapsed, 1)); };
    const Ref<Note>& current = param.activeSkillNote;
    const Ref<Note>& first = data.ActivateNote();
    switch (item.GetApplyTarget().Type()) {
        case SkillTargetType::StNoteAll: take(all.GetNotesByTimeRange(bottom - drop, top + drop)); break;
        // The current activating note comes first. If it is absent or fails the item's filter, the
        // note that first started the effect is tried, and if that fails too the result is empty.
        // The fallback by time is for the case where neither note exists.
        case SkillTargetType::StNoteActivateSkill:
            if (!current && !first) {
                fallback();
            } else if (current && item.CheckNote(*current)) {
                notes.Add(current);
            } else {
                takeOne(first);
            }
            break;
        // Leaves out the note that started the effect, so the effect begins with the one after it.
        // Notes are compared by event id, not by reference.
        case SkillTargetType::StNoteActivateSkillNext:
            if (!current) {
                fallback();
            } else if (!first || current->EventId() != first->EventId()) {
                takeOne(current);
            }
            break;
        // The start moves along with the screen while the end is fixed by the activation: started
        // at 20 with a span of 5, the window ends at 25 however late the call comes.
        case SkillTargetType::StNoteAllTime: take(all.GetNotesByTimeRange(bottom - drop, at + span)); break;
        // Both ends are fixed by the activation: started at 20 with drop 1.5 and span 5, the
        // window runs from 21.5 to 26.5.
        case SkillTargetType::StNoteAfterDropTime: take(all.GetNotesByTimeRange(at + drop, at + drop + span)); break;
        case SkillTargetType::StNoteInCellChannelCount:
            // The number is cut and clamped before it becomes an int, since converting a double
            // that does not fit is undefined: 3.9 gives 3, -2 gives 0 and 500 gives 128. The
            // item's filter runs after the fetch, so fewer notes than this may be left.
            take(all.GetNotesByStartTimeAndCount(bottom - drop, param.activeCellChannel,
                                                 int(std::clamp(std::trunc(span), 0.0, double(NoteBufferSize)))));
            break;
        case SkillTargetType::StNoteInCellChannelTime:
            take(all.GetNotesByTimeRange(bottom - drop, at + span, param.activeCellChannel));
            break;
        case SkillTargetType::StNoteInScreen: take(all.GetNotesByTimeRange(bottom - drop, at + 2 * drop)); break;
        default: break;
    }
    return notes;
}

void CellSkillRules::ApplyToNotes(const EffectItem& item, RuntimeData& data, const RuntimeParam& param) {
    DataManager* play = param.data.Get();
    if (!play) return;
    for (const Ref<Note>& note : CollectNote(item, data, param)) {
        // A note that refuses the change costs nothing, so the count goes to the notes that were
        // really changed.
        if (!ApplyNote(item, *play, *note, true, true)) continue;
        // With a count of 2 and five willing notes, the first two are changed and the loop ends.
        // With a count of 0 at the start this block is skipped and all five are changed.
        if (data.RemainCount() > 0) {
            data.SetRemainCount(data.RemainCount() - 1);
            if (data.RemainCount() == 0) break;
        }
    }
}

// Puts a lasting modifier on one of the play's values, or takes it off. The play is not tested
// here because OnApply has already returned when there is none.
void CellSkillRules::ApplyToValue(const EffectItem& item, RuntimeData& data, const RuntimeParam& param, bool activate) {
    DynamicData& state = *param.data.Get()->Dynamic();
    const SkillApplyType type = item.GetApplyType().Type();
    const double amount = Amount(item);
    // An effect's modifier goes on when its fever filter lets it, and comes off once at its end, whatever the fever
    // level then: a filter that no longer passes must not leave it on for the rest of the play.
    if (activate ? !item.CheckFever(state.feverStatus()) : !data.ModifierApplied()) return;
    bool changed = false;
    switch (item.GetApplyTarget().Type()) {
        case SkillTargetType::StMaxHp: {
            changed = TargetStatusChange(state.avHpMax, type, amount, activate);
            // An apply type that is no modifier must leave hp untouched as well as the maximum.
            if (!changed) break;
            const double rise = state.avHpMax.Calc(state.avHpMax.BaseValue());
            // A rise in the maximum is also given to hp, and the result never passes the new
            // maximum. Without a rise, hp is merely cut: at 1100 under a maximum of 1000 it
            // becomes 1000.
            state.hp = std::min(state.avHpMax.Value(), rise > 0 ? state.hp + rise : state.hp);
            break;
        }
        case SkillTargetType::StHpDamage: changed = TargetStatusChange(state.avHpDamage, type, amount, activate); break;
        case SkillTargetType::StFeverGaugeCharge:
            // The modifier goes on the step of each judge at all three fever levels, so it stays
            // in force when the level changes. Whether something changed depends on the apply type
            // alone, so the last result speaks for them all.
            for (int judge = 0; judge < Note::JudgeTypeCount; ++judge) {
                for (auto* steps :
                     {&state.avGaugeIncStepNormal, &state.avGaugeIncStepFever, &state.avGaugeIncStepSuperFever}) {
                    changed = TargetStatusChange((*steps)[judge], type, amount, activate);
                }
            }
            break;
        case SkillTargetType::StSuperFeverGaugeDecrease:
            changed = TargetStatusChange(state.avGaugeDecStepSuperFever, type, amount, activate);
            break;
        case SkillTargetType::StCellScoreTotal:
            for (AffectValues& score : state.avCellScores) changed = TargetStatusChange(score, type, amount, activate);
            break;
        default: break;
    }
    if (!changed) return;
    // Set after the value has really changed, so that the end of the effect removes exactly what
    // was put on. Taking it off clears the flag, and a second end then does nothing.
    data.SetModifierApplied(activate);
    // The count is spent at the start; the end of an effect costs nothing.
    if (activate) CountDown(data);
}

// Entry point for both the start and the end of an effect, told apart by `activate`. Notes, hp,
// fever level and gauge are changed once and keep the change, so an end does nothing for them; the
// remaining targets go to ApplyToValue, which undoes its modifier at the end.
void CellSkillRules::OnApply(const EffectItem& item, RuntimeData& data, const RuntimeParam& param, bool activate) {
    DataManager* play = param.data.Get();
    if (!play) return;
    const SkillTargetType target = item.GetApplyTarget().Type();
    DynamicData& state = *play->Dynamic();
    const SkillApplyType type = item.GetApplyType().Type();
    const double amount = Amount(item);
    if (IsNoteTarget(target)) {
        // Notes keep what an effect did to them after it ends.
        if (activate) ApplyToNotes(item, data, param);
        return;
    }
    switch (target) {
        case SkillTargetType::StHp: {
            // Healing and damage are the activating note's: ticks and the frame's update have none.
            if (!activate || !param.activeSkillNote || !item.CheckFever(state.feverStatus())) return;
            Note::JudgedData& record = param.activeSkillNote->JudgedRecent();
            const double most = state.avHpMax.Value();
            // Percentages are of the maximum with its modifiers: 15 percent of 800 is 120.
            const double share = amount * most * 0.01;
            switch (type) {
                case SkillApplyType::SaAssign: state.hp = amount; break;
                case SkillApplyType::SaAssignPercent: state.hp = share; break;
                case SkillApplyType::SaIncrease:
                case SkillApplyType::SaIncreasePercent: {
                    const double heal = type == SkillApplyType::SaIncrease ? amount : share;
                    state.hp = std::min(most, state.hp + heal);
                    // Records the whole heal, even when the maximum cut it short: at 950 of 1000,
                    // a heal of 100 brings hp to 1000 and still records 100. ApplyNote works out
                    // its heal bonus from this record.
                    record.hpHeal = heal;
                    break;
                }
                case SkillApplyType::SaDecrease:
                case SkillApplyType::SaDecreasePercent: {
                    const double damage = type == SkillApplyType::SaDecrease ? amount : share;
                    state.hp = std::max(0.0, state.hp - damage);
                    // Like the heal, the damage is recorded in full, though hp stops at 0.
                    record.hpDamage = damage;
                    break;
                }
                // Leaves before the count is touched, since an unsupported apply type changed
                // nothing.
                default: return;
            }
            CountDown(data);
            return;
        }
        case SkillTargetType::StFeverLevel: {
            if (!activate || !item.CheckFever(state.feverStatus())) return;
            const FeverStatus before = state.feverStatus();
            // Fractions are dropped and the range is cut to what the levels can use: 2.7 gives 2
            // and 0.9 gives 0. An increase or decrease of less than one step then does nothing.
            const int steps = int(std::clamp(std::trunc(amount), -1.0, 2.0));
            FeverStatus after = before;
            switch (type) {
                case SkillApplyType::SaAssign: after = GetFeverStatus(item); break;
                case SkillApplyType::SaIncrease:
                    if (steps < 1) return;
                    // Both tests read the level from before the change, so a single step cannot
                    // run through two levels. A play already in SuperFever matches neither and
                    // stays there.
                    if (before == FeverStatus::Fever) after = FeverStatus::SuperFever;
                    if (before == FeverStatus::Normal) after = steps < 2 ? FeverStatus::Fever : FeverStatus::SuperFever;
                    break;
                case SkillApplyType::SaDecrease:
                    if (steps < 1) return;
                    if (before == FeverStatus::Fever) after = FeverStatus::Normal;
                    if (before == FeverStatus::SuperFever) after = steps < 2 ? FeverStatus::Fever : FeverStatus::Normal;
                    break;
                default: return;
            }
            // Set directly: no fever-change moment fires, and the result's fever times and counts stay.
            state.SetFeverStatus(after);
            // An increase at the top level or a decrease at the bottom one leaves the level alone
            // and costs no count. An assignment costs one even when it names the level the play is
            // in.
            if (type == SkillApplyType::SaAssign || after != before) CountDown(data);
            // The gauge is filled whenever the play ends up in SuperFever, also when it was there
            // before.
            if (after == FeverStatus::SuperFever) {
                state.feverGauges[size_t(FeverStatus::SuperFever)] =
                    play->Static()->feverGaugeLength[size_t(FeverStatus::SuperFever)];
            }
            return;
        }
        case SkillTargetType::StFeverGauge: {
            if (!activate || !item.CheckFever(state.feverStatus())) return;
            // Works on the gauge of the level the play is in, with that level's own length as the
            // full amount: 10 percent of a length of 200 is 20.
            const size_t level = size_t(state.feverStatus());
            if (TargetValueChange(state.feverGauges[level], type, amount, play->Static()->feverGaugeLength[level])) {
                CountDown(data);
            }
            return;
        }
        default: ApplyToValue(item, data, param, activate); return;
    }
}

// Tests one given note against the effect instead of searching for notes, and changes nothing. A
// finished effect, a fever filter that does not pass or a note the item's filter rejects gives
// false before any window is looked at.
bool CellSkillRules::CheckNoteBySkillEffect(RuntimeData& data, const RuntimeParam& param, Note& note) {
    DataManager* play = param.data.Get();
    const std::optional<EffectItem>& item = data.StaticData();
    if (!play || !item || data.IsFinished(param.elapsed)) return false;
    if (!item->CheckFever(play->Dynamic()->feverStatus()) || !item->CheckNote(note)) return false;
    const DynamicData& state = *play->Dynamic();
    const double from = state.showBottomGameTime - play->Notes()->NoteDropTime();
    const double drop = play->Notes()->NoteDropTime();
    const double at = data.ActivateElapsed(), span = item->GetApplyTarget().Value().GetNumber();
    const double start = note.TimeStart();
    const Ref<Note>& first = data.ActivateNote();
    switch (item->GetApplyTarget().Type()) {
        case SkillTargetType::StNoteAll: return true;
        // An effect that has no activating note accepts any note here, and the same holds for the
        // next target.
        case SkillTargetType::StNoteActivateSkill: return !first || first->EventId() == note.EventId();
        case SkillTargetType::StNoteActivateSkillNext: return !first || first->EventId() != note.EventId();
        case SkillTargetType::StNoteAllTime:
        // Both ends belong to the window: started at 20 with a span of 5, a note at 25 is taken
        // and one at 25.1 is not.
        case SkillTargetType::StNoteInCellChannelTime: return from <= start && start <= at + span;
        case SkillTargetType::StNoteAfterDropTime: return at + drop <= start && start <= at + drop + span;
        case SkillTargetType::StNoteInCellChannelCount: return from <= start;
        case SkillTargetType::StNoteInScreen: return from <= start && start <= at + drop;
        default: return false;
    }
}

// Makes the change without testing the note's window, the fever filter or whether the effect has
// finished. Those answers come from CheckNoteBySkillEffect, which has to be asked first.
void CellSkillRules::ApplyNoteBySkillEffect(RuntimeData& data, const RuntimeParam& param, Note& note) {
    DataManager* play = param.data.Get();
    const std::optional<EffectItem>& item = data.StaticData();
    if (!play || !item) return;
    // The heal bonus is let through when there is an activating note, because heals are recorded
    // on such a note. The count drops if ApplyNote reports a change.
    if (ApplyNote(*item, *play, note, bool(param.activeSkillNote), false)) CountDown(data);
}

}
