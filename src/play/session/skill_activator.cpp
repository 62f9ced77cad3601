/*
 * Decides which of the player's cell skills fire at a moment of the play and carries their effects
 * from start to end. Open and then Reset must run before the first event, since Reset points the
 * shared parameters at the play's cells and result. OnEvent enters Fire, which tests each slot and
 * calls OnEvent again for a skill it has started. OnUpdate later ends the effect records and hands
 * them to the spare list, from which TakeRecord serves the next skill.
 */
#include "play/session/skill_activator.h"

#include "runtime/enum_names.h"
#include "runtime/log.h"
#include "play/session/data_manager.h"

namespace Program::InGame {

using NormalValueType = GameResult::NormalValueType;

void SkillActivator::Open(Ref<DataManager> manager, Ref<ISkillRules> skillRules) {
    dataManager = manager;
    rules = std::move(skillRules);
}

void SkillActivator::Close() {
    dataManager = nullptr;
    rules = nullptr;
    conditionParam = {};
    effectParam = {};
    spare.Clear();
}

void SkillActivator::Reset() {
    if (!dataManager) return;
    conditionParam.cells = &dataManager->StartData()->myPlayer->cells;
    conditionParam.data = dataManager;
    conditionParam.gameResult = dataManager->Result();
    effectParam.data = dataManager;
}

bool SkillActivator::OnEvent(SkillCheckTimingType checkTiming, int, const Ref<Note>& eventNote) {
    if (!dataManager) return false;
    // Only the outermost event clears the marks. A nested one keeps them, so a chain of skills
    // ends once each slot has fired at most one time.
    if (depth == 0) firedInEvent = {};
    ++depth;
    const bool fired = Fire(checkTiming, eventNote);
    --depth;
    return fired;
}

bool SkillActivator::Fire(SkillCheckTimingType checkTiming, const Ref<Note>& eventNote) {
    ProcessBonusMission(checkTiming);
    const double now = dataManager->Time()->Elapsed();
    conditionParam.note = eventNote;
    effectParam.activeSkillNote = eventNote;
    DynamicData& state = *dataManager->Dynamic();
    const auto& cells = dataManager->StartData()->myPlayer->cells;
    bool any = false;
    for (int slot = 0; slot < Note::ChannelCount; ++slot) {
        const Ref<Model::Service::Content::Skill>& skill = cells[slot].skill;
        if (cells[slot].code < 0 || !skill || firedInEvent[slot]) continue;
        if (skill->CheckTiming() != checkTiming) continue;
        // Zero means used up. A negative count is not lowered below and so sets no limit: 2 allows
        // two firings, -1 any number.
        if (state.activateSkillRemainCounts[slot] == 0) continue;
        bool running = false;
        for (const auto& record : state.activateSkills[slot]) running = running || !record->IsFinished(now);
        if (running) continue;
        conditionParam.channelIndex = slot;
        // A condition that could not be read has no items, and holds.
        double reached = 0;
        const bool holds =
            skill->Condition().Conditions().IsEmpty() || (rules && rules->Check(skill->Condition(), conditionParam, reached));
        if (!holds) continue;
        // Drawn only after the condition holds, so a failed condition takes no random number. With
        // a probability of 30, a draw of 29.5 fires and one of 30.5 does not.
        const float draw = dataManager->InGameRandom().Range(0.0f, 100.0f);
        if (draw > float(skill->SkillActiveProb())) continue;

        if (eventNote) {
            Log::Info("[Activated Skill] - Note(" + std::to_string(eventNote->EventId()) + ") channel(" +
                      std::to_string(slot) + ") checkTiming(" + std::string(EnumName(checkTiming)) + ")");
        }
        // Marked before the nested event below, or a skill whose own timing is SctActiveSkill
        // could set itself off again.
        firedInEvent[slot] = true;
        effectParam.activeCellChannel = slot;
        if (state.activateSkillRemainCounts[slot] > 0) --state.activateSkillRemainCounts[slot];
        dataManager->Result()->AddNormalCount(NormalValueType::ActivateSkillCount, 1);
        dataManager->Result()->AddChannelCount(GameResult::ChannelValueType::ActivateSkillCount, slot, 1);
        state.currentFrameStartedSkills.Add({slot, skill});
        for (const SkillEffect::EffectItem& item : skill->GetSkillEffect().Effects()) {
            Ref<SkillEffect::RuntimeData> record = TakeRecord();
            record->Open(item, now, eventNote);
            record->Apply(effectParam);
            state.activateSkills[slot].Add(record);
        }
        OnEvent(SkillCheckTimingType::SctActiveSkill, 0, eventNote);
        // The nested event moved these on: set them back for the next slot.
        conditionParam.note = eventNote;
        effectParam.activeSkillNote = eventNote;
        any = true;
    }
    return any;
}

// A reused record keeps the handler it was made with, and that handler holds the rules of that
// time. Close empties the spare list, so no record carries them into a later Open.
Ref<SkillActivator::SkillEffect::RuntimeData> SkillActivator::TakeRecord() {
    if (!spare.IsEmpty()) return spare.RemoveAt(spare.Count() - 1);
    Ref<ISkillRules> owner = rules;
    return MakeRef<SkillEffect::RuntimeData>(
        SkillEffect::Handler([owner](const SkillEffect::EffectItem& item, SkillEffect::RuntimeData& data,
                                     const SkillEffect::RuntimeParam& param, bool activate) {
            if (owner) owner->OnApply(item, data, param, activate);
        }));
}

void SkillActivator::ProcessBonusMission(SkillCheckTimingType checkTiming) {
    const Ref<GameStartData>& start = dataManager->StartData();
    if (start->inGameMode != InGameMode::Normal) return;
    // Missions are judged with no note and no cell channel, so conditions on a note fail here.
    SkillCheckParam param{&start->myPlayer->cells, dataManager, dataManager->Result(), -1, {}};
    GameResult::BonusMissionResult& missions = dataManager->Result()->MissionResult();
    for (int slot = 0; slot < 3; ++slot) {
        PlayBonusMission& mission = start->myPlayer->bonusMissions[slot];
        if (mission.code < 0 || mission.checkTiming.CheckTiming() != checkTiming || missions.alreadyClear[slot]) {
            continue;
        }
        // An empty condition holds, as a skill's does.
        double reached = 0;
        // Written anew at each matching moment, so a mission once met can become unmet: a combo
        // test that held at 50 can fail after the combo breaks.
        missions.isClear[slot] =
            mission.condition.Conditions().IsEmpty() || (rules && rules->Check(mission.condition, param, reached));
        missions.value[slot] = reached;
    }
}

void SkillActivator::OnUpdate() {
    if (!dataManager) return;
    effectParam.elapsed = dataManager->Time()->Elapsed();
    effectParam.activeSkillNote = nullptr;
    DynamicData& state = *dataManager->Dynamic();
    for (int slot = 0; slot < Note::ChannelCount; ++slot) {
        effectParam.activeCellChannel = slot;
        auto& records = state.activateSkills[slot];
        // Backwards, because removing a record shifts the ones after it down.
        for (int i = records.Count() - 1; i >= 0; --i) {
            if (records[i]->IsFinished(effectParam.elapsed)) {
                Ref<SkillEffect::RuntimeData> record = records.RemoveAt(i);
                record->UnApply(effectParam);
                record->Close();
                spare.Add(record);
            } else {
                records[i]->OnUpdate(effectParam);
            }
        }
    }
    if (!rules) return;
    // Ended records were removed above, so only effects still running act on this frame's judged
    // notes.
    for (const auto& lane : state.currentFrameJudgedStaticNotes) {
        for (const Ref<Note>& note : lane) {
            for (int slot = 0; slot < Note::ChannelCount; ++slot) {
                effectParam.activeCellChannel = slot;
                auto& records = state.activateSkills[slot];
                for (int i = records.Count() - 1; i >= 0; --i) {
                    if (rules->CheckNoteBySkillEffect(*records[i], effectParam, *note)) {
                        rules->ApplyNoteBySkillEffect(*records[i], effectParam, *note);
                    }
                }
            }
        }
    }
}

}
