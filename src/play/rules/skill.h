#pragma once

#include "content/domain/asset/cell_data.h"
#include "core/services/contents_containers.h"
#include "core/services/contents_singleton.h"
#include "play/rules/skill_check_timing.h"
#include "play/rules/skill_condition.h"
#include "play/rules/skill_effect.h"

namespace Program::Model::Service::Content {

/// The skill of a cell: when in play it is examined, what must hold, how likely and how often it fires, and what it
/// does. The texts are read once, when the content opens.
class Skill : public Core::ContentsSingleton<Skill> {
    friend InternalSingleton;
    class Service;

public:
    explicit Skill(Ref<Domain::Asset::SkillData> row);

    /// None for a code that no row has.
    static Ref<Skill> GetSkill(int64_t code);
    static int CellSkillCount();
    /// The text id of a family's name; -1 for a family that cells do not have.
    static Domain::TextId GetFamilyLocaleCode(Domain::Type::FamilyType family);

    int64_t Code() const { return assetModel ? assetModel->code : -1; }
    Domain::TextId NameCode() const { return assetModel ? assetModel->name : -1; }
    Domain::TextId DescriptionCode() const { return assetModel ? assetModel->description : -1; }
    int32_t Group() const { return assetModel ? assetModel->group : 0; }
    Domain::Type::FamilyType FamilyType() const {
        return assetModel ? assetModel->family : Domain::Type::FamilyType::Normal;
    }
    double SkillActiveProb() const { return assetModel ? assetModel->skillActiveProb : 0; }
    /// A negative count never runs out.
    int32_t SkillActiveCount() const { return assetModel ? assetModel->skillActiveCount : 0; }
    Domain::Type::SkillCheckTimingType CheckTiming() const { return checkTiming.CheckTiming(); }
    const CellSkill::SkillCondition& Condition() const { return condition; }
    const CellSkill::SkillEffect& GetSkillEffect() const { return effect; }

    void Dispose();

private:
    Ref<Domain::Asset::SkillData> assetModel;
    CellSkill::SkillCheckTiming checkTiming;
    CellSkill::SkillCondition condition;
    CellSkill::SkillEffect effect;
};

class Skill::Service : public Core::ISingleton, public Core::ContentsMapBase<int64_t, Skill> {
public:
    void OpenSingleton() override;
    void CloseSingleton() override { Dispose(); }
};

}
