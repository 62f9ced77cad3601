#pragma once

#include <array>

#include "play/rules/skill_condition.h"
#include "play/rules/skill_effect.h"
#include "play/session/game_start_data.h"

namespace Program::InGame {

class DataManager;
class GameResult;

/// What a skill's condition is tested against.
struct SkillCheckParam {
    const std::array<PlayCell, 4>* cells = nullptr;
    Handle<DataManager> data;
    Handle<GameResult> gameResult;
    /// The cell slot being tested; -1 for a bonus mission.
    int channelIndex = -1;
    Ref<Note> note;
};

/// How the conditions are tested and what each kind of effect does to the play. The activator decides when a skill
/// fires; these say whether it may and what follows.
class ISkillRules {
public:
    using SkillCondition = Model::Service::Content::CellSkill::SkillCondition;
    using SkillEffect = Model::Service::Content::CellSkill::SkillEffect;
    virtual ~ISkillRules() = default;

    /// Whether every item of the condition holds; `reachedValue` is what a bonus mission shows of it.
    virtual bool Check(const SkillCondition& condition, const SkillCheckParam& param, double& reachedValue) = 0;
    /// Applies (true) or removes (false) a fired effect.
    virtual void OnApply(const SkillEffect::EffectItem& item, SkillEffect::RuntimeData& data,
                         const SkillEffect::RuntimeParam& param, bool activate) = 0;
    virtual bool CheckNoteBySkillEffect(SkillEffect::RuntimeData& data, const SkillEffect::RuntimeParam& param,
                                        Note& note) = 0;
    virtual void ApplyNoteBySkillEffect(SkillEffect::RuntimeData& data, const SkillEffect::RuntimeParam& param,
                                        Note& note) = 0;
};

}
