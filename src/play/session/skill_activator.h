#pragma once

#include "content/domain/type/cell_types.h"
#include "play/rules/skill_rules.h"

namespace Program::InGame {

class DataManager;

/// Runs the four cells' skills through a play: at each moment of the play it tests the story stage's bonus missions
/// of that moment, then, cell by cell, whether the cell's skill fires, and starts its effects. Each frame it ends the
/// effects that ran out, repeats the ticking ones, and lets the running ones act on the frame's judged notes.
class SkillActivator : public Object {
public:
    using SkillCheckTimingType = Model::Domain::Type::SkillCheckTimingType;
    using SkillEffect = Model::Service::Content::CellSkill::SkillEffect;

    void Open(Ref<DataManager> dataManager, Ref<ISkillRules> rules);
    void Close();
    void Reset();
    /// True when a skill fired. A cell fires at most once for one event, however its skills chain.
    bool OnEvent(SkillCheckTimingType checkTiming, int eventChannelIndex, const Ref<Note>& eventNote);
    void OnUpdate();
    void ProcessBonusMission(SkillCheckTimingType checkTiming);

    const SkillEffect::RuntimeParam& EffectParam() const { return effectParam; }

private:
    bool Fire(SkillCheckTimingType checkTiming, const Ref<Note>& eventNote);
    Ref<SkillEffect::RuntimeData> TakeRecord();

    SkillCheckParam conditionParam;
    SkillEffect::RuntimeParam effectParam;
    Handle<DataManager> dataManager;
    Ref<ISkillRules> rules;
    std::array<bool, 4> firedInEvent{};
    int depth = 0;
    /// Finished effect records, kept for the next skill.
    List<Ref<SkillEffect::RuntimeData>> spare;
};

}
