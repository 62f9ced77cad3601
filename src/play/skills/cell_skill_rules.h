#pragma once

#include "play/rules/skill_rules.h"

namespace Program::InGame {

/// The rules of the cells' skills: what each condition item observes in the play and how it decides, and what each
/// effect target does to the play when an effect starts, ticks, meets a judged note and ends.
class CellSkillRules : public Object, public ISkillRules {
public:
    using ConditionItem = SkillCondition::ConditionItem;
    using EffectItem = SkillEffect::EffectItem;
    using RuntimeData = SkillEffect::RuntimeData;
    using RuntimeParam = SkillEffect::RuntimeParam;

    CellSkillRules();

    bool Check(const SkillCondition& condition, const SkillCheckParam& param, double& reachedValue) override;
    void OnApply(const EffectItem& item, RuntimeData& data, const RuntimeParam& param, bool activate) override;
    bool CheckNoteBySkillEffect(RuntimeData& data, const RuntimeParam& param, Note& note) override;
    void ApplyNoteBySkillEffect(RuntimeData& data, const RuntimeParam& param, Note& note) override;

    /// One condition item against the play; `reached` takes what it observed, where it observes anything.
    static bool CheckItem(const ConditionItem& item, const SkillCheckParam& param, double& reached);
    /// The notes that an effect changes when it is applied, in start-time order. The list is reused: read it before
    /// the next collection.
    const List<Ref<Note>>& CollectNote(const EffectItem& item, const RuntimeData& data, const RuntimeParam& param);

private:
    void ApplyToNotes(const EffectItem& item, RuntimeData& data, const RuntimeParam& param);
    void ApplyToValue(const EffectItem& item, RuntimeData& data, const RuntimeParam& param, bool activate);

    List<Ref<Note>> notes;
};

}
