#include <gtest/gtest.h>

#include "play/judge/judge_manager.h"
#include "tests/play/play_fixture.h"

namespace Program::InGame::Testing {
namespace {

using Model::Service::Content::Skill;
using Timing = Model::Domain::Type::SkillCheckTimingType;
using NormalValueType = GameResult::NormalValueType;

/// Conditions hold when they name a Perfect and the note is one; an effect adds its number as a percentage to the
/// score of the note of its event.
class ScoreRules : public Object, public ISkillRules {
public:
    bool Check(const SkillCondition& condition, const SkillCheckParam& param, double& reached) override {
        ++checks;
        reached = 1;
        const auto& item = condition.Conditions().First();
        if (item.ConditionType() != Model::Domain::Type::SkillConditionType::ScNoteJudgeType) return true;
        return param.note && param.note->JudgedRecent().judge == Note::JudgeType::Perfect;
    }
    void OnApply(const SkillEffect::EffectItem& item, SkillEffect::RuntimeData& data,
                 const SkillEffect::RuntimeParam& param, bool activate) override {
        ++(activate ? applied : removed);
        if (activate && param.activeSkillNote) {
            param.activeSkillNote->JudgedRecent().avBonusScore.AddPercent(item.GetApplyType().Value().GetNumber());
        }
        data.SetRemainCount(0);
    }
    bool CheckNoteBySkillEffect(SkillEffect::RuntimeData&, const SkillEffect::RuntimeParam&, Note&) override {
        return false;
    }
    void ApplyNoteBySkillEffect(SkillEffect::RuntimeData&, const SkillEffect::RuntimeParam&, Note&) override {}

    int checks = 0, applied = 0, removed = 0;
};

Ref<Skill> MakeSkill(const char* timing, const char* condition, const char* effect, double chance, int count) {
    return MakeCellSkill(Model::Domain::Type::FamilyType::Score, timing, condition, effect, chance, count);
}

class Skills : public PlayFixture {
protected:
    Skills() { rules = scoreRules; }
    void HitAt(double second, int lane) {
        PlayTo(second - FrameSeconds);
        touches->Press(lane);
        Frame();
    }
    Ref<ScoreRules> scoreRules = MakeRef<ScoreRules>();
};

TEST_F(Skills, ACellsSkillFiresOnItsConditionAndItsEffectReachesTheScore) {
    // Lane 1's cell doubles the score of a Perfect, twice a play.
    skills[1] = MakeSkill("SctNoteJudgeScoreBefore", "ScNoteJudgeType|SccEqual#SjPerfect",
                          "StNoteAll|SaIncreasePercent#100|SdCount#1", 100, 2);
    Open({{1.0, 1}, {1.5, 1}, {2.0, 1}, {2.5, 1}});
    HitAt(1.0, 1);
    EXPECT_EQ(NoteAt(0)->JudgedStart().score, 600);
    EXPECT_EQ(Data().Dynamic()->currentFrameStartedSkills.Count(), 0); // the frame's list is gone with the frame
    PlayTo(1.9); // the second note is missed: no Perfect, no skill
    EXPECT_EQ(NoteAt(1)->JudgedStart().score, 0);
    HitAt(2.0, 1);
    HitAt(2.5, 1);
    EXPECT_EQ(NoteAt(2)->JudgedStart().score, 600);
    EXPECT_EQ(NoteAt(3)->JudgedStart().score, 300); // both activations used
    EXPECT_EQ(Result(NormalValueType::ActivateSkillCount), 2);
    EXPECT_EQ(Data().Result()->GetChannelValue(GameResult::ChannelValueType::ActivateSkillCount, 1), 2);
    EXPECT_EQ(Data().Dynamic()->activateSkillRemainCounts[1], 0);
    PlayTo(3.0);
    EXPECT_EQ(scoreRules->removed, 2); // spent effects are taken off in the next frame
}

TEST_F(Skills, ANeverChanceNeverFiresAndAnEmptyLaneHasNoSkill) {
    skills[0] = MakeSkill("SctGameStart", "", "StHp|SaIncrease#1|SdCount#1", 0, -1);
    Open({});
    // The chance is drawn from 0 to 100 with both ends: 0 fires only on an exact 0.
    EXPECT_EQ(Result(NormalValueType::ActivateSkillCount), 0);
    EXPECT_EQ(Data().Dynamic()->activateSkillRemainCounts[2], 0);
}

TEST_F(Skills, ASkillThatAnotherSkillTriggersFiresOncePerEvent) {
    // Cell 0 fires at the start; cell 1 fires whenever a skill fires, its effect spent at once, without limit: it
    // would set itself off again and again.
    skills[0] = MakeSkill("SctGameStart", "", "StHp|SaIncrease#1|SdCount#1", 100, 1);
    skills[1] = MakeSkill("SctActiveSkill", "", "StHp|SaIncrease#1|SdCount#1", 100, -1);
    Open({});
    EXPECT_EQ(Result(NormalValueType::ActivateSkillCount), 2);
    EXPECT_EQ(scoreRules->applied, 2);
}

TEST_F(Skills, AStorysBonusMissionIsTestedAtItsMomentUnlessClearedBefore) {
    PlayBonusMission open, cleared;
    open.code = 11;
    open.checkTiming.Parse("SctGameComplete");
    open.condition.Parse("ScTotalScore|SccGreaterThanEqual#100");
    cleared = open;
    cleared.code = 12;
    cleared.alreadyClear = true;
    info->bonusMissions = {open, cleared};
    Open({});
    GameResult::BonusMissionResult& missions = Data().Result()->MissionResult();
    EXPECT_EQ(missions.code, (std::array<int64_t, 3>{11, 12, -1}));
    EXPECT_FALSE(missions.isClear[0]);
    player->Stop();
    EXPECT_TRUE(missions.isClear[0]);
    EXPECT_EQ(missions.value[0], 1);
    EXPECT_TRUE(missions.isClear[1]);
    EXPECT_EQ(missions.value[1], 0); // never tested
}

}
}
