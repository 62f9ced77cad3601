/*
 * Checks what cell skills ask and do: conditions and effects are parsed from their text form and
 * put to CellSkillRules against an open play. Most tests skip the judging, write HP, combo, fever
 * or judgements by hand and call the rules directly through Test and Fire. An effect lives in a
 * runtime record that is opened at a time, applied, perhaps updated with a later time, and taken
 * off with UnApply. The last tests instead give the play a deck and let its own frames fire the
 * skills, up to a whole song played with and without one skill.
 */
#include <span>

#include <gtest/gtest.h>

#include "play/session/data_manager.h"
#include "play/skills/cell_skill_rules.h"
#include "runtime/system/program_folder.h"
#include "tests/play/play_fixture.h"

namespace Program::InGame::Testing {
namespace {

using Model::Domain::Type::FamilyType;
using Model::Service::Content::Skill;
using Model::Service::Content::CellSkill::SkillCondition;
using Model::Service::Content::CellSkill::SkillEffect;
using JudgeType = Note::JudgeType;
using NormalValueType = GameResult::NormalValueType;

// The defaults suit tests that care only for the family: no condition, no effect, full chance and
// -1 for no limit on activations.
Ref<Skill> MakeSkill(FamilyType family, const char* timing = "SctGameUpdate", const char* condition = "",
                     const char* effect = "", double chance = 100, int count = -1) {
    return MakeCellSkill(family, timing, condition, effect, chance, count);
}

/// A short play with a basic note in lane 0 at 8 s and a long note in lane 1 at 8.5 s, and the rules to test.
class SkillRules : public PlayFixture {
protected:
    // Both notes lie late, so a test can play to 3 s without any of them being judged and
    // disturbing the values it set.
    void OpenPlay() { Open({{8.0, 0}, {8.5, 1, 0.5}}); }

    /// Whether the condition holds for that note and lane, and what it observed; `reached` starts at -7, so that a
    /// test that observes nothing shows.
    std::pair<bool, double> Test(const char* text, const Ref<Note>& note = {}, int lane = 0) {
        SkillCondition condition;
        EXPECT_TRUE(condition.Parse(text)) << text;
        // The lane is that of the cell asking, which may differ from the lane of the note.
        const SkillCheckParam param{&Data().StartData()->myPlayer->cells, player->DataManager(), Data().Result(), lane,
                                    note};
        double reached = -7;
        const bool holds = cellRules->Check(condition, param, reached);
        return {holds, reached};
    }

    /// A condition without a note, whether it holds and what it observes.
    struct Case {
        const char* condition;
        bool holds;
        double reached;
    };
    void ExpectAll(std::span<const Case> cases) {
        for (const auto& [condition, holds, reached] : cases) {
            const auto [held, observed] = Test(condition);
            EXPECT_EQ(held, holds) << condition;
            // Allows only rounding in the last digits, so an observed 1000000.0000005 must come
            // back as it is and not as the rounded million.
            EXPECT_DOUBLE_EQ(observed, reached) << condition;
        }
    }

    /// Opens the first effect item of the text at the play's time, as a fired skill's effect, and applies it.
    Ref<SkillEffect::RuntimeData> Fire(const char* text, const Ref<Note>& note = {}, int lane = 0) {
        SkillEffect effect;
        EXPECT_TRUE(effect.Parse(text)) << text;
        // The handler holds its own reference, so the rules live as long as the record that calls
        // them.
        Ref<CellSkillRules> owner = cellRules;
        auto record = MakeRef<SkillEffect::RuntimeData>(
            SkillEffect::Handler([owner](const auto& item, auto& data, const auto& param, bool activate) {
                owner->OnApply(item, data, param, activate);
            }));
        record->Open(effect.Effects()[0], Data().Time()->Elapsed(), note);
        record->Apply(Param(note, lane));
        return record;
    }
    // Describes the present moment of the play. Tests that need ticks copy it and push elapsed
    // forward, which spares them playing the frames.
    SkillEffect::RuntimeParam Param(const Ref<Note>& note = {}, int lane = 0) const {
        return {.elapsed = Data().Time()->Elapsed(),
                .activeCellChannel = lane,
                .data = player->DataManager(),
                .activeSkillNote = note};
    }

    DynamicData& State() const { return *Data().Dynamic(); }
    GameResult& Counts() const { return *Data().Result(); }

    // Called directly by the tests, and separate from the rules the play uses for its own skills.
    Ref<CellSkillRules> cellRules = MakeRef<CellSkillRules>();
};

// Equality has a tolerance: a difference of 0.0000005 still counts as equal, 0.00001 does not.
// NotEqualAll has no meaning for a single number and fails even for 4 against 5.
TEST(SkillCompare, NumbersAndMultiplesDecideByTheCompareType) {
    const struct {
        const char* condition;
        double observed;
        bool holds;
    } numbers[] = {
        {"ScComboCount|SccEqual#5", 5.0000005, true},
        {"ScComboCount|SccEqual#5", 5.00001, false},
        {"ScComboCount|SccNotEqual#5", 5, false},
        {"ScComboCount|SccNotEqualAll#5", 4, false},
        {"ScComboCount|SccGreaterThan#5", 5, false},
        {"ScComboCount|SccGreaterThanEqual#5", 5, true},
        {"ScComboCount|SccLessThan#5", 4.9, true},
        {"ScComboCount|SccLessThanEqual#5", 5.1, false},
        {"ScComboCount|9#5", 5, false}, // a compare type that names no member never holds
    };
    for (const auto& [text, observed, holds] : numbers) {
        SkillCondition condition;
        ASSERT_TRUE(condition.Parse(text)) << text;
        EXPECT_EQ(condition.Conditions()[0].DoCompare(observed), holds) << text << " at " << observed;
    }
    const struct {
        const char* condition;
        double count;
        // Whether the count loses its fraction first: 50.7 becomes 50 and is a multiple of 50, but
        // left whole it has a remainder of 0.7. Zero counts as a multiple. Only Equal and NotEqual
        // make sense here, so GreaterThan fails even for 100.
        bool whole;
        bool holds;
    } multiples[] = {
        {"ScComboMultipleCount|SccEqual#50", 0, true, true},
        {"ScComboMultipleCount|SccEqual#50", 100, true, true},
        {"ScComboMultipleCount|SccEqual#50", 49, true, false},
        {"ScComboMultipleCount|SccEqual#50", 50.7, true, true},
        {"ScComboMultipleCount|SccEqual#50", 50.7, false, false},
        {"ScComboMultipleCount|SccNotEqual#50", 49, true, true},
        {"ScComboMultipleCount|SccGreaterThan#50", 100, true, false},
        // A divisor of 0, also one that truncates to 0, never holds.
        {"ScComboMultipleCount|SccEqual#0", 0, true, false},
        {"ScComboMultipleCount|SccEqual#0.5", 1, true, false},
    };
    for (const auto& [text, count, whole, holds] : multiples) {
        SkillCondition condition;
        ASSERT_TRUE(condition.Parse(text)) << text;
        EXPECT_EQ(condition.Conditions()[0].CompareMultiple(count, whole), holds) << text << " at " << count;
    }
}

TEST_F(SkillRules, NoteConditionsMatchTheNoteOfTheMoment) {
    OpenPlay();
    const Ref<Note> basic = NoteAt(0), held = NoteAt(1);
    // The long note is left unjudged, so the cases can set a judged note against one that still
    // reads NotYet.
    basic->JudgedStart().judge = JudgeType::Perfect;
    const struct {
        const char* condition;
        Ref<Note> note;
        int lane;
        bool holds;
        // The raw value the test looked at: 0 or 1 for the note type, 3 for Perfect and -1 for
        // NotYet, or the note's lane. It is reported also when the condition fails; -7 remains
        // where nothing could be looked at, as with no note.
        double reached;
    } cases[] = {
        {"ScNoteType|SccNotEqual#SnLong", basic, 0, true, 0},
        {"ScNoteType|SccEqual#SnLong", basic, 0, false, 0},
        {"ScNoteType|SccEqual#SnLong", held, 0, true, 1},
        {"ScNoteType|SccGreaterThan#SnAll", basic, 0, true, 0}, // all holds whatever the compare type
        {"ScNoteType|SccGreaterThan#SnAll", nullptr, 0, false, -7},
        {"ScNoteJudgeType|SccEqual#SjPerfect", basic, 0, true, 3},
        {"ScNoteJudgeType|SccNotEqual#SjLessThanEqualGood", basic, 0, true, 3},
        {"ScNoteJudgeType|SccEqual#SjValid", held, 0, false, -1},
        {"ScNoteJudgeType|SccEqual#SjNotYet", held, 0, true, -1},
        {"ScNoteJudgeType|SccGreaterThan#SjPerfect", basic, 0, false, 3},
        {"ScNoteInCellChannel", basic, 0, true, 0},
        {"ScNoteInCellChannel", held, 0, false, 1},
        {"ScNoteInCellChannel|SccNotEqual", held, 0, true, 1},
        {"ScNoteFamilyType|SccEqual#SfNormal", basic, 0, true, -1}, // no fever: every note is plain
        {"ScNoteFamilyType|SccEqual#SfFamilyMatched", basic, 0, false, -1},
        {"ScAlwaysTrue", nullptr, 0, true, 0},
        {"31|SccEqual#100", nullptr, 0, true, 100}, // a type by its number
        {"99|SccEqual#1", basic, 0, false, -7},     // a number that names no test
    };
    for (const auto& c : cases) {
        const auto [holds, reached] = Test(c.condition, c.note, c.lane);
        EXPECT_EQ(holds, c.holds) << c.condition;
        EXPECT_EQ(reached, c.reached) << c.condition;
    }
}

TEST_F(SkillRules, PlayConditionsReadHpFeverComboAndTheRunningCounts) {
    OpenPlay();
    // The clock must have run for a while, because the fever below is dated 2.5 s back.
    PlayTo(3);
    State().avHpMax.Open(100);
    State().hp = 30;
    State().currentComboCount = 50;
    // The tiny fraction sits inside the tolerance of the comparison, so the score equals 1000000
    // although the unrounded value is what gets reported.
    Counts().SetNormalValue(NormalValueType::Score, 1000000.0000005);
    // Four different counts make each sum tell which judgements went into it: 100 + 20 = 120 for
    // Great and better, 7 + 3 = 10 for Good and worse. SjAll is no sum of them and gives 0.
    Counts().SetJudgeValue(GameResult::JudgeValueType::JudgeCount, JudgeType::Perfect, 100);
    Counts().SetJudgeValue(GameResult::JudgeValueType::JudgeCount, JudgeType::Great, 20);
    Counts().SetJudgeValue(GameResult::JudgeValueType::JudgeCount, JudgeType::Good, 7);
    Counts().SetJudgeValue(GameResult::JudgeValueType::JudgeCount, JudgeType::Miss, 3);
    // The fractions show where truncation happens: 10 + 2 gives 12, while adding first would give
    // 13.3 and then 13.
    Counts().SetNormalValue(NormalValueType::JudgeValidCountBasicNote, 10.7);
    Counts().SetNormalValue(NormalValueType::JudgeValidCountLongNote, 2.6);
    Counts().SetNormalValue(NormalValueType::JudgeValidFamilyScoreCount, 4);
    Counts().SetNormalValue(NormalValueType::ActivateFeverCount, 2);
    Counts().SetNormalValue(NormalValueType::ActivateSuperFeverCount, 1);
    Counts().SetNormalValue(NormalValueType::ActivateSkillCount, 4.5);
    Counts().SetFeverValue(GameResult::FeverValueType::PlayTime, FeverStatus::Fever, 8);
    Counts().SetFeverValue(GameResult::FeverValueType::PlayTime, FeverStatus::Normal, 0);
    State().SetFeverStatus(FeverStatus::Fever);
    // The running stretch of the present fever is added to the time already booked: 8 + 2.5 =
    // 10.5. A level that is not running gives only its booked time.
    State().feverStatusChangedTime = Data().Time()->Elapsed() - 2.5;
    const Case cases[] = {
        {"ScHpPercent|SccLessThanEqual#30", true, 30},
        {"ScHpPercent|SccLessThan#30", false, 30},
        {"ScComboCount|SccGreaterThanEqual#50", true, 50},
        {"ScComboMultipleCount|SccEqual#25", true, 50},
        {"ScFeverLevel|SccEqual#SflFeverAndSuperFever", true, 1},
        {"ScFeverLevel|SccNotEqual#SflNormal", true, 1},
        {"ScFeverLevel|SccEqual#SflSuperFever", false, 1},
        {"ScFeverLevelTotalPlayTime#SflFever|SccGreaterThanEqual#10.5", true, 10.5},
        {"ScFeverLevelTotalPlayTime#SflNormal|SccEqual#0", true, 0},
        {"ScTotalScore|SccEqual#1000000", true, 1000000.0000005},
        {"ScTotalScore|SccGreaterThan#1000001", false, 1000000.0000005},
        {"ScJudgeTypeCount#SjGreaterThanEqualGreat|SccEqual#120", true, 120},
        {"ScJudgeTypeCount#SjLessThanEqualGood|SccEqual#10", true, 10},
        {"ScJudgeTypeCount#SjAll|SccEqual#0", true, 0},
        {"ScJudgeTypeMultipleCount#SjPerfect|SccEqual#50", true, 100},
        {"ScJudgeTypeMultipleCount#SjGreat|SccEqual#50", false, 20},
        {"ScJudgeTypeMultipleCount#SjPerfect|SccEqual#0", false, 100},
        {"ScNoteTypeValidJudgeCount#SnAll|SccEqual#12", true, 12}, // each count truncated before the sum
        {"ScNoteFamilyTypeValidJudgeCount#SfScore|SccEqual#4", true, 4},
        {"ScNoteFamilyTypeValidJudgeCount#SfAll|SccEqual#0", true, 0},
        {"ScFeverLevelActiveCount#SflFeverAndSuperFever|SccEqual#3", true, 3},
        {"ScFeverLevelActiveMultipleCount#SflFever|SccEqual#2", true, 2},
        {"ScTotalActivateSkillCount|SccGreaterThan#4", true, 4.5},
        {"ScTotalActivateSkillMultipleCount|SccEqual#2", false, 4.5}, // the fraction stays
        {"ScComboCount|SccGreaterThanEqual#0;ScHpPercent|SccGreaterThan#50", false, 30},
    };
    // In the last case a semicolon joins two conditions and both must hold. The combo passes, HP
    // fails, and the value left in reached is that of the HP test, 30.
    ExpectAll(cases);
    State().avHpMax.Open(0); // no maximum: no percentage, and nothing observed
    EXPECT_EQ(Test("ScHpPercent|SccLessThanEqual#30"), std::make_pair(false, -7.0));
}

// One cell of each of four families, so the test for "all different" holds and the count for any
// one family is at most 1. For EachAll the observed value is only 1 or 0, and for ScCellCode it is
// the code that was found.
TEST_F(SkillRules, DeckConditionsCountTheSkillsFamilies) {
    skills = {MakeSkill(FamilyType::Health), MakeSkill(FamilyType::Score), MakeSkill(FamilyType::Convert),
              MakeSkill(FamilyType::Lucky)};
    OpenPlay();
    const Case cases[] = {
        {"ScCellFamilyTypeEachAll|SccNotEqualAll", true, 1},
        {"ScCellFamilyTypeEachAll|SccEqual", false, 0},
        {"ScCellFamilyTypeEachAll|SccNotEqual", true, 1},
        {"ScCellFamilyTypeCount#SfLucky|SccGreaterThanEqual#2", false, 1},
        {"ScCellFamilyTypeCount#SfRainbow|SccEqual#0", true, 0},
        {"ScCellSameFamilyTypeMaxCount|SccEqual#1", true, 1},
        {"ScCellCode|SccEqual#102", true, 102},
        {"ScCellCode|SccEqual#7", false, 0},
    };
    ExpectAll(cases);
}

// The fourth lane has no cell. Three equal families are then not "all the same", and the code -1
// does not match the gap either.
TEST_F(SkillRules, AnEmptyLaneHasNoFamilyAndNoCell) {
    skills = {MakeSkill(FamilyType::Score), MakeSkill(FamilyType::Score), MakeSkill(FamilyType::Score)};
    cellCount = 3;
    OpenPlay();
    EXPECT_EQ(Test("ScCellFamilyTypeCount#SfScore|SccEqual#3"), std::make_pair(true, 3.0));
    EXPECT_EQ(Test("ScCellFamilyTypeEachAll|SccEqual"), std::make_pair(false, 0.0));
    EXPECT_EQ(Test("ScCellCode|SccEqual#-1"), std::make_pair(false, 0.0));
    EXPECT_EQ(Test("ScCellCode|SccEqual#102"), std::make_pair(true, 102.0));
}

// Four cells of the Normal family share one family, so they pass as "all equal" and fail as "all
// different".
TEST_F(SkillRules, FourPlainSkillsAreNotFourFamilies) {
    skills = {MakeSkill(FamilyType::Normal), MakeSkill(FamilyType::Normal), MakeSkill(FamilyType::Normal),
              MakeSkill(FamilyType::Normal)};
    OpenPlay();
    EXPECT_EQ(Test("ScCellFamilyTypeEachAll|SccNotEqualAll"), std::make_pair(false, 0.0));
    EXPECT_EQ(Test("ScCellFamilyTypeEachAll|SccEqual"), std::make_pair(true, 1.0));
}

TEST_F(SkillRules, OutfitConditionsReadTheBonusMissionOutfit) {
    OpenPlay();
    // Without an outfit the condition fails but reports 0, unlike the tests without a note, which
    // leave reached alone.
    EXPECT_EQ(Test("ScClothesStyle|SccEqual#2"), std::make_pair(false, 0.0)); // no outfit set
    // The two garments differ in every field tested. The second is a default part, and its tag
    // stands in the second tag field, so a match on 9 proves that this field is read too.
    Data().StartData()->myPlayer->bonusMissionOutfit =
        List<PlayClothes>{{.code = 501, .part = 1, .style = 2, .hashTag1 = 7},
                          {.code = 601, .part = 3, .isDefault = true, .style = 4, .hashTag2 = 9}};
    const Case cases[] = {
        {"ScClothesCode|SccEqual#601", true, 601},
        {"ScClothesCode|SccNotEqual#501", true, 601},
        {"ScClothesCode|SccLessThan#999", false, 0},
        {"ScClothesPartsNotDefault|SccEqual#1", true, 501},
        {"ScClothesPartsNotDefault|SccEqual#3", false, 0}, // worn, but the default
        {"ScClothesStyle|SccGreaterThan#4", true, 4},      // the compare type plays no part
        {"ScClothesHashTag|SccEqual#9", true, 9},
        {"ScClothesHashTag|SccEqual#8", false, 0},
        {"ScClothesPartsNotDefault|SccEqual#99999999999", false, 0}, // no such part
    };
    ExpectAll(cases);
    Data().StartData()->myPlayer->bonusMissionOutfit = List<PlayClothes>{};
    // Since NotEqual needs a garment that differs, an empty outfit fails it.
    EXPECT_EQ(Test("ScClothesCode|SccNotEqual#1"), std::make_pair(false, 0.0));
}

TEST_F(SkillRules, HpChangesNeedTheActivatingNote) {
    OpenPlay();
    State().avHpMax.Open(100);
    State().hp = 95;
    // Fired without a note, the heal does nothing.
    Fire("StHp|SaIncrease#10");
    EXPECT_EQ(State().hp, 95);
    const auto heal = Fire("StHp|SaIncrease#10|SdCount#2", NoteAt(0));
    // HP stops at its maximum, 95 + 10 giving 100, while the note still books the full 10 that the
    // effect granted.
    EXPECT_EQ(State().hp, 100);
    EXPECT_EQ(NoteAt(0)->JudgedStart().hpHeal, 10);
    // Being applied uses up one of the two counts.
    EXPECT_EQ(heal->RemainCount(), 1);
    // HP and its maximum are both 100 here, so 40 percent is 40 points.
    Fire("StHp|SaDecreasePercent#40", NoteAt(0));
    EXPECT_EQ(State().hp, 60);
    EXPECT_EQ(NoteAt(0)->JudgedStart().hpDamage, 40);
    // Ticks have no note: HP moves at the activation only, the gauge at every tick.
    const auto ticks = Fire("StHp|SaIncrease#3|SdTimeOutTick#60#2", NoteAt(0));
    const auto gauge = Fire("StFeverGauge|SaIncrease#5|SdTimeOutTick#60#2");
    SkillEffect::RuntimeParam later = Param();
    // The interval is 2 s, so four seconds hold two ticks. The gauge gets 5 at activation and 5 at
    // each tick, 15 in all; HP goes from 60 to 63 at activation and stays there.
    later.elapsed = gauge->ActivateElapsed() + 4; // two ticks
    ticks->OnUpdate(later);
    gauge->OnUpdate(later);
    EXPECT_EQ(State().hp, 63);
    EXPECT_EQ(State().feverGauges[0], 15);
}

TEST_F(SkillRules, MaxHpRisesWithHpAndFallsBackWhenTheEffectEnds) {
    OpenPlay();
    State().avHpMax.Open(100);
    State().hp = 90;
    const auto effect = Fire("StMaxHp|SaIncreasePercent#20|SdTimeOut#10");
    EXPECT_EQ(State().avHpMax.Value(), 120);
    // HP gains the same 20 points as the maximum: 90 becomes 110.
    EXPECT_EQ(State().hp, 110);
    effect->UnApply(Param());
    EXPECT_EQ(State().avHpMax.Value(), 100);
    // On the way back HP is only held down to the restored maximum. It ends at 100, not at the 90
    // it started from.
    EXPECT_EQ(State().hp, 100);
}

TEST_F(SkillRules, AFeverBoundModifierComesOffAtItsEndWhateverTheFeverThen) {
    OpenPlay();
    State().SetFeverStatus(FeverStatus::Fever);
    // The fever filter is asked once, when the effect is applied. This one therefore stays on
    // after the fever drops back, and the next, fired outside fever, adds nothing: every cell
    // shows 130 and not 160.
    const auto inFever = Fire("StCellScoreTotal|StsFeverLevel#SflFever|SaIncreasePercent#30|SdTimeOut#10");
    State().SetFeverStatus(FeverStatus::Normal);
    const auto filtered = Fire("StCellScoreTotal|StsFeverLevel#SflFever|SaIncreasePercent#30|SdTimeOut#10");
    for (const AffectValues& score : State().avCellScores) EXPECT_EQ(score.Value(), 130);
    filtered->UnApply(Param()); // never applied: takes nothing off the other's
    EXPECT_EQ(State().avCellScores[2].Value(), 130);
    inFever->UnApply(Param());
    for (const AffectValues& score : State().avCellScores) EXPECT_EQ(score.Value(), 100);
    // A second removal must do nothing; taking 30 off again would leave 70.
    inFever->UnApply(Param()); // once only
    EXPECT_EQ(State().avCellScores[0].Value(), 100);
}

TEST_F(SkillRules, ATickingModifierStacksAndItsEndTakesOneOff) {
    OpenPlay();
    const auto effect = Fire("StCellScoreTotal|SaIncreasePercent#10|SdTimeOutTick#30#1");
    SkillEffect::RuntimeParam later = Param();
    // One application at the start and one at each of two ticks, 10 percent each, bring 100 to
    // 130.
    later.elapsed = effect->ActivateElapsed() + 2; // two ticks
    effect->OnUpdate(later);
    EXPECT_EQ(State().avCellScores[3].Value(), 130);
    // Removal takes off a single step, so 20 of the 30 percent remain when the effect is over.
    effect->UnApply(Param());
    for (const AffectValues& score : State().avCellScores) EXPECT_EQ(score.Value(), 120);
    // Taken as the starting value, so the check does not depend on the configured step. The charge
    // effect raises the steps of normal play and of fever alike.
    const double steps = State().avGaugeIncStepFever[3].Value();
    const auto charge = Fire("StFeverGaugeCharge|SaIncrease#4|SdTimeOut#5");
    EXPECT_EQ(State().avGaugeIncStepFever[3].Value(), steps + 4);
    EXPECT_EQ(State().avGaugeIncStepNormal[0].Value(), Data().Static()->gaugeIncStepNormal[0] + 4);
    charge->UnApply(Param());
    EXPECT_EQ(State().avGaugeIncStepFever[3].Value(), steps);
    // Assign is not one of the ways this value can be modified, so it keeps its configured base.
    Fire("StHpDamage|SaAssign#4"); // no modifier of that kind
    EXPECT_EQ(State().avHpDamage.Value(), Data().Static()->hp_Damage);
}

TEST_F(SkillRules, FeverLevelAndGaugeChangesStayWithinTheirBounds) {
    OpenPlay();
    const double length = Data().Static()->feverGaugeLength[0];
    // Percentages refer to the full length of the gauge, not to what is in it: from an empty gauge
    // 50 percent gives half. A further 70 percent would make 120 and stops at the full length.
    Fire("StFeverGauge|SaIncreasePercent#50");
    EXPECT_EQ(State().feverGauges[0], length / 2);
    Fire("StFeverGauge|SaIncreasePercent#70");
    EXPECT_EQ(State().feverGauges[0], length);
    // Levels move in whole steps, so half a level changes nothing.
    Fire("StFeverLevel|SaIncrease#0.5");
    EXPECT_EQ(State().feverStatus(), FeverStatus::Normal);
    // Two steps lead from Normal past Fever to SuperFever and fill that level's gauge. A level
    // granted this way is not booked as an activation, so the count stays 0.
    Fire("StFeverLevel|SaIncrease#2");
    EXPECT_EQ(State().feverStatus(), FeverStatus::SuperFever);
    EXPECT_EQ(State().feverGauges[2], Data().Static()->feverGaugeLength[2]);
    EXPECT_EQ(Counts().GetNormalValue(NormalValueType::ActivateSuperFeverCount), 0);
    Fire("StFeverLevel|SaDecrease#1");
    EXPECT_EQ(State().feverStatus(), FeverStatus::Fever);
    Fire("StFeverLevel|SaAssign#SflNormal");
    EXPECT_EQ(State().feverStatus(), FeverStatus::Normal);
}

TEST_F(SkillRules, RunningNoteEffectsChangeJudgedNotesUntilTheirCountIsSpent) {
    Open({{1, 0}, {1.2, 1}, {1.4, 2}, {1.6, 3}, {1.8, 0}, {2.0, 1}, {2.2, 2}});
    const auto effect = Fire("StNoteAll|SaNoteJudgeType#SjPerfect|SdCount#5");
    EXPECT_EQ(effect->RemainCount(), 5); // the notes on screen are not judged yet: passed over
    const auto& notes = Data().Notes()->PrebuiltNotes();
    // The first note stays NotYet on purpose, to show that an unjudged note is passed over and
    // costs no count.
    for (int i = 1; i < notes.Count(); ++i) notes[i]->JudgedStart().judge = JudgeType::Good;
    for (const Ref<Note>& note : notes) {
        // The check asks whether the effect takes this note now, and the apply changes it and uses
        // a count. After five notes the count is 0, so the seventh note is refused and stays a
        // Good.
        if (cellRules->CheckNoteBySkillEffect(*effect, Param(), *note)) {
            cellRules->ApplyNoteBySkillEffect(*effect, Param(), *note);
        }
    }
    EXPECT_EQ(notes[0]->JudgedStart().judge, JudgeType::NotYet);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(notes[i]->JudgedStart().judge, JudgeType::Perfect) << i;
    EXPECT_EQ(notes[6]->JudgedStart().judge, JudgeType::Good);

    // Apply types that do not fit the target change nothing and use no count.
    const auto wrong = Fire("StNoteActivateSkill|SaIncrease#5|SdCount#1", notes[6]);
    EXPECT_EQ(wrong->RemainCount(), 1);
    const auto heal = Fire("StNoteActivateSkill|SaNoteFinalBonusScoreHealAmount#2|SdCount#1", notes[6]);
    EXPECT_EQ(heal->RemainCount(), 1); // it healed nothing
    // Now there is something to reward. The same record is applied again and this time spends its
    // one count.
    notes[6]->JudgedStart().hpHeal = 10;
    heal->Apply(Param(notes[6]));
    EXPECT_EQ(heal->RemainCount(), 0);
    notes[6]->JudgedStart().avBonusScore.SetBaseValue(300);
    // The bonus is twice the healed amount, 2 × 10, added to the base of 300 as points and not as
    // a percentage.
    EXPECT_EQ(notes[6]->JudgedStart().avBonusScore.Value(), 320);
    // A count past what the record holds never runs out.
    EXPECT_EQ(Fire("StNoteAll|SaIncrease#1|SdCount#99999999999999999999")->RemainCount(), -1);
}

TEST_F(SkillRules, NoteTargetsTakeTheNotesOfTheirWindows) {
    // Fired at 0, with the judgement's lowest point at 1.5 s, the track's top at 2 s and a drop of 1 s.
    Open({{0.3, 0}, {0.8, 1}, {1.6, 1}, {2.2, 2}, {3.0, 1}, {4.0, 3}});
    State().showBottomGameTime = 1.5;
    State().showTopGameTime = 2;
    const auto& notes = Data().Notes()->PrebuiltNotes();
    for (const Ref<Note>& note : notes) note->JudgedStart().judge = JudgeType::Good;
    // The one Perfect among Goods, at 2.2 s, is what the judgement filter below has to leave out.
    notes[3]->JudgedStart().judge = JudgeType::Perfect;
    // Writes a set of notes as one mark per note in chart order, so "001000" means the third note
    // alone and a failure shows at a glance which notes differ.
    auto pattern = [&](const List<Ref<Note>>& found) {
        std::string marks;
        for (const Ref<Note>& note : notes) marks += found.Contains(note) ? '1' : '0';
        return marks;
    };
    const struct {
        const char* effect;
        // Applying reaches for notes already known, while admission is asked note by note later,
        // so a target may give two answers. "Next" collects nothing and later admits all but the
        // activating note. AllTime#3.5 leaves out the note at 4.0 s both times. AfterDropTime#1.5
        // begins after the drop of 1 s and runs to 2.5 s, which takes in the notes at 1.6 s and
        // 2.2 s.
        const char* collected; // when the effect is applied, for lane 1
        const char* admitted;  // later, as notes are judged
    } cases[] = {
        {"StNoteAll|SaNoteCriticalScoreActive", "011110", "111111"},
        {"StNoteActivateSkill|SaNoteCriticalScoreActive", "001000", "001000"},
        {"StNoteActivateSkillNext|SaNoteCriticalScoreActive", "000000", "110111"},
        {"StNoteAllTime#3.5|SaNoteCriticalScoreActive", "011110", "011110"},
        {"StNoteAfterDropTime#1.5|SaNoteCriticalScoreActive", "001100", "001100"},
        {"StNoteInCellChannelCount#2|SaNoteCriticalScoreActive", "011000", "011111"},
        {"StNoteInCellChannelTime#2|SaNoteCriticalScoreActive", "011000", "011000"},
        {"StNoteInScreen|SaNoteCriticalScoreActive", "011000", "010000"}, // two drops ahead, then one
        {"StNoteAllTime#3.5|StsNoteJudgeType#SjLessThanEqualGreat|SaNoteCriticalScoreActive", "011010", "011010"},
        {"StNoteAll|StsFeverLevel#SflFever|SaNoteCriticalScoreActive", "000000", "000000"},
        {"StFeverGauge|SaIncrease#1", "000000", "000000"},
    };
    for (const auto& [text, collected, admitted] : cases) {
        SkillEffect effect;
        ASSERT_TRUE(effect.Parse(text)) << text;
        // No handler is given, because this record is only opened and asked, never applied.
        SkillEffect::RuntimeData record({});
        record.Open(effect.Effects()[0], 0, notes[2]);
        EXPECT_EQ(pattern(cellRules->CollectNote(effect.Effects()[0], record, Param(notes[2], 1))), collected) << text;
        List<Ref<Note>> taken;
        for (const Ref<Note>& note : notes) {
            // The parameter carries no note, so a target that means the activating note has to
            // know it from the opened record.
            if (cellRules->CheckNoteBySkillEffect(record, Param({}, 1), *note)) taken.Add(note);
        }
        EXPECT_EQ(pattern(taken), admitted) << text;
    }
    Fire("StNoteActivateSkill|SaNoteCriticalScoreActive#1.5", notes[4]);
    EXPECT_TRUE(notes[4]->JudgedStart().isCritical);
}

// Looks only at the damage value a miss would use, 40 halved to 20 and restored; no note is judged
// here.
TEST_F(SkillRules, AShieldHalvesTheHpAMissTakesWhileItLasts) {
    OpenPlay();
    State().avHpDamage.Open(40);
    const auto shield = Fire("StHpDamage|SaDecreasePercent#50|SdTimeOut#5");
    EXPECT_EQ(State().avHpDamage.Value(), 20);
    shield->UnApply(Param());
    EXPECT_EQ(State().avHpDamage.Value(), 40);
}

TEST_F(SkillRules, ASkillThatFiresOnAPerfectRaisesThatNotesScore) {
    // Real rules, installed by the play itself.
    skills[2] = MakeSkill(FamilyType::Score, "SctNoteJudgeScoreBefore", "ScNoteJudgeType|SccEqual#SjPerfect",
                          "StNoteActivateSkill|SaNoteFinalBonusScorePercent#10|SdCount#1");
    skills[3] = MakeSkill(FamilyType::Lucky, "SctNoteJudgeConvertBefore", "ScBogus|SccEqual#1",
                          "StNoteActivateSkill|SaNoteJudgeType#SjGood", 100, 1);
    Open({{1.0, 2}, {1.5, 2}, {2.0, 2}});
    // Stops one frame short, so that the press below falls in the frame of the note's own time.
    PlayTo(1.0 - FrameSeconds);
    touches->Press(2);
    Frame();
    PlayTo(2.0 - FrameSeconds);
    touches->Press(2);
    Frame();
    PlayTo(3);
    // The first note: a Perfect, turned into a Good by the cell whose unreadable condition holds; no Perfect, no bonus.
    EXPECT_EQ(NoteAt(0)->JudgedStart().judge, JudgeType::Good);
    EXPECT_EQ(NoteAt(1)->JudgedStart().judge, JudgeType::Miss);
    EXPECT_EQ(NoteAt(2)->JudgedStart().judge, JudgeType::Perfect);
    // The converting cell had a single activation and spent it on the first note, so this Perfect
    // stands and gets 10 percent on its 300.
    EXPECT_EQ(NoteAt(2)->JudgedStart().score, 330);
    // One activation of each cell: the conversion of the first note and the bonus of the last.
    EXPECT_EQ(Result(NormalValueType::ActivateSkillCount), 2);
}

/// The first song as it ships, played on time with the starting deck: the Health, Score, Convert and Lucky cells of
/// a new account, every note of the Score family and fever after ten Perfects.
class StartingDeck : public PlayFixture {
protected:
    // Ten points a Perfect fill the first fever level of 100 after ten Perfects. The second, at
    // 100000, would take 10,000 of them at that rate.
    StartingDeck()
        : PlayFixture({{int64_t(Model::Domain::Code::ConfigCode::FEVER_POINT_TRANSFER_FEVER1), 100},
                       {int64_t(Model::Domain::Code::ConfigCode::FEVER_POINT_TRANSFER_FEVER2), 100000},
                       {int64_t(Model::Domain::Code::ConfigCode::FEVER_POINT_INCREASE_PER_PERFECT), 10}}) {
        song->code = 1;
        song->playBackTime = 60000;
        song->chartUris = {(ProgramFolder() / "content/builtin/music_ogg/mp.1.0.d").string()};
        info->familyProbs = {0, 1, 0, 0};
    }

    /// The deck's skills as the sheet gives them, but for the chance and count of the Score cell's.
    void Deal(double scoreChance) {
        skills = {MakeSkill(FamilyType::Health, "SctHpDamage", "ScHpPercent|SccLessThan#30",
                            "StHpDamage|SaDecreasePercent#50|SdTimeOut#5", 50, 3),
                  MakeSkill(FamilyType::Score, "SctNoteJudgeScoreAfter", "ScComboCount|SccGreaterThanEqual#50",
                            "StNoteAll|StsNoteFamilyType#SfScore|SaNoteFinalBonusScorePercent#20|SdTimeOut#5",
                            scoreChance, 1),
                  MakeSkill(FamilyType::Convert, "SctNoteJudgeConvertBefore",
                            "ScNoteJudgeType|SccEqual#SjMiss;ScNoteType|SccEqual#SnShort",
                            "StNoteActivateSkill|SaNoteJudgeType#SjGood", 5, 3),
                  MakeSkill(FamilyType::Lucky, "SctGameStart", "ScCellFamilyTypeCount#SfLucky|SccGreaterThanEqual#2",
                            "StFeverGaugeCharge|SaIncreasePercent#25", 100, 1)};
    }

    struct Point {
        double second;
        double score;
    };

    /// Plays every note on time, holding long notes to their end; gives each judged point with its score, and the
    /// second at which a skill first fired.
    List<Point> PlayAll(std::optional<double>& fired) {
        std::array<Ref<Note>, 4> held{};
        const auto& notes = Data().Notes()->PrebuiltNotes();
        double last = 0;
        for (const Ref<Note>& note : notes) last = std::max(last, note->TimeEnd());
        int comboBefore = 0;
        // Runs a second past the last note's end so that its judgement is booked as well.
        while (Data().Time()->Elapsed() < last + 1) {
            const double next = Data().Time()->Elapsed() + FrameSeconds;
            for (const Ref<Note>& note : notes) {
                if (note->JudgedStart().judge == JudgeType::NotYet &&
                    std::abs(note->TimeStart() - next) <= FrameSeconds / 2) {
                    touches->Press(note->ChannelId());
                    if (note->Type() == Note::NoteType::LongNote) held[note->ChannelId()] = note;
                }
            }
            for (int lane = 0; lane < 4; ++lane) {
                // Lets go of a lane once its long note is judged, and of any lane that holds
                // nothing, including one just pressed for a basic note.
                if (!held[lane] || held[lane]->IsJudgeDone()) {
                    touches->Release(lane);
                    held[lane] = nullptr;
                }
            }
            Frame();
            // Seen after the frame, so fired is the time of the frame in which the skill went off.
            // The combo before and after that frame must lie on either side of 50, which proves
            // that it fired on the crossing and not later.
            if (!fired && Result(NormalValueType::ActivateSkillCount) > 0) {
                fired = Data().Time()->Elapsed();
                EXPECT_LT(comboBefore, 50);
                EXPECT_GE(Data().Dynamic()->currentComboCount, 50);
            }
            // Must follow the check above, which needs the combo of the frame before.
            comboBefore = Data().Dynamic()->currentComboCount;
        }
        List<Point> points;
        for (const Ref<Note>& note : notes) {
            EXPECT_EQ(note->JudgedStart().judge, JudgeType::Perfect);
            // Points are added in note order, a long note giving two, so the lists of two runs can
            // be compared index by index.
            points.Add({note->TimeStart(), note->JudgedStart().score});
            if (const Note::JudgedData* end = note->JudgedEnd()) points.Add({note->TimeEnd(), end->score});
        }
        return points;
    }
};

// Plays the same chart twice, with the skill off and then on, and compares point by point. The
// ratio removes what both runs share, such as the higher scores in fever, and leaves the effect of
// the skill alone.
TEST_F(StartingDeck, TheScoreCellFiresAtFiftyCombosAndRaisesScoreNotesForFiveSeconds) {
    std::optional<double> never, fired;
    Deal(0);
    OpenChart();
    const List<Point> plain = PlayAll(never);
    const double plainScore = Result(NormalValueType::Score);
    EXPECT_FALSE(never);
    // The first play has to be closed before the chart is opened again with the other deck.
    player->Close();

    Deal(100);
    OpenChart();
    const List<Point> boosted = PlayAll(fired);
    ASSERT_TRUE(fired);
    EXPECT_EQ(Result(NormalValueType::ActivateSkillCount), 1);
    EXPECT_EQ(Data().Result()->GetChannelValue(GameResult::ChannelValueType::ActivateSkillCount, 1), 1);
    ASSERT_EQ(plain.Count(), boosted.Count());
    // Outside the five seconds every point scores as without the skill; inside, a point judged while the effect
    // runs takes 20 % more, and 40 % when it was also on the screen when the skill fired.
    const double margin = 2 * FrameSeconds;
    int raised = 0;
    double bonus = 0;
    for (int i = 0; i < plain.Count(); ++i) {
        const double at = plain[i].second;
        const double ratio = boosted[i].score / plain[i].score;
        if (at < *fired - margin || at > *fired + 5 + margin) {
            EXPECT_DOUBLE_EQ(ratio, 1) << "the point at " << at;
        } else if (at > *fired + margin && at < *fired + 5 - margin) {
            // Two shares of 20 percent add up to 40 and do not multiply to 1.44: a point of 300
            // becomes 360 or 420.
            EXPECT_TRUE(std::abs(ratio - 1.2) < 1e-9 || std::abs(ratio - 1.4) < 1e-9) << ratio << " at " << at;
            ++raised;
        }
        // Sums the points at the edges too, so the total below must agree even where the single
        // ratio was left unchecked.
        bonus += boosted[i].score - plain[i].score;
    }
    // Without this the test would pass on a chart with no notes in the five seconds.
    EXPECT_GT(raised, 5);
    EXPECT_DOUBLE_EQ(Result(NormalValueType::Score), plainScore + bonus);
}

}
}
