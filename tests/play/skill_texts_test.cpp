/*
 * Checks how skill texts become values, conditions and effects, and how a parsed effect then
 * applies over game time. A text is a list of items split at ";", an item is a list of parts split
 * at "|", and "#" puts a value behind a name. The runtime tests go through Record, which parses
 * one effect item and opens a runtime record on it; its handler writes the times it is called for
 * into a shared Applications object that the tests compare.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "play/rules/skill_check_timing.h"
#include "play/rules/skill_condition.h"
#include "play/rules/skill_effect.h"

namespace Program::Model::Service::Content::CellSkill {
namespace {

using namespace Domain::Type;
using Kind = SkillValue::ValueType;

// The kind is checked for refused tokens too, because it tells how far the parse came:
// "SjPerfectly" has already become a Judge through its prefix, while "sfLucky" was tried as a
// Number.
TEST(SkillValue, ReadsNumbersAndTheFourEnumerationsByTheirPrefixes) {
    struct Case {
        const char* text;
        bool valid;
        Kind kind;
        double value;
    };
    const Case cases[] = {
        {"", true, Kind::Empty, 0},
        {"12", true, Kind::Number, 12},
        {"-0.25", true, Kind::Number, -0.25},
        {"SnLong", true, Kind::Note, 2},
        {"SjGreaterThanEqualGreat", true, Kind::Judge, 8},
        {"SflFever", true, Kind::FeverLevel, 2},
        {"SfLucky", true, Kind::Family, 5}, // an upper-case L after "Sf" is a family, not a fever level
        {"SfFamilyMatched", true, Kind::Family, 7},
        {"Sx1", false, Kind::Empty, 0},
        {"sfLucky", false, Kind::Number, 0}, // case matters: not an S, so not a name, and no number either
        {"SjPerfectly", false, Kind::Judge, 0},
        {"1e3", false, Kind::Number, 0},
        {"12abc", false, Kind::Number, 0},
        {"+5", false, Kind::Number, 0},
    };
    for (const Case& c : cases) {
        SkillValue value;
        EXPECT_EQ(value.Parse(c.text), c.valid) << c.text;
        EXPECT_EQ(value.Type(), c.kind) << c.text;
        if (c.valid) EXPECT_EQ(value.GetNumber(), c.value) << c.text;
    }
}

TEST(SkillValue, AShortTokenIsInvalidRatherThanReadPastItsEnd) {
    for (const char* text : {"S", "Sf", "Sn", "Sj", "Sfl"}) {
        SkillValue value;
        EXPECT_FALSE(value.Parse(text)) << text;
    }
    // A token that is a view into a longer text reads only its own letters.
    const std::string_view whole = "SfLucky";
    SkillValue value;
    // The view holds "Sf", but the memory behind it goes on with "Lucky". A parser that looked for
    // a terminating zero would find a valid family name and accept it.
    EXPECT_FALSE(value.Parse(whole.substr(0, 2)));
}

TEST(SkillValue, ReadsAPointWhateverTheDevicesLanguage) {
    // A language that writes "1,5" must not change how a sheet's "1.5" reads.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "C.UTF-8"}) {
        if (!std::setlocale(LC_NUMERIC, name)) continue;
        SkillValue point, comma;
        EXPECT_TRUE(point.Parse("1.5")) << name;
        EXPECT_EQ(point.GetNumber(), 1.5) << name;
        EXPECT_FALSE(comma.Parse("1,5")) << name;
    }
    // The locale belongs to the whole process, so later tests would inherit the last one set. Its
    // name was copied into a string because later setlocale calls may overwrite the returned text.
    std::setlocale(LC_NUMERIC, before.c_str());
}

TEST(SkillValue, GivesTheAllMemberForAnotherKindAndNamesItsValue) {
    SkillValue judge;
    ASSERT_TRUE(judge.Parse("SjMiss"));
    EXPECT_EQ(judge.GetJudgeType(), SkillJudgeType::SjMiss);
    EXPECT_EQ(judge.GetNoteType(), SkillNoteType::SnAll);
    EXPECT_EQ(judge.GetFamilyType(), SkillFamilyType::SfAll);
    EXPECT_EQ(judge.ToDebugString(), "SjMiss");
    SkillValue number;
    ASSERT_TRUE(number.Parse("2.25"));
    EXPECT_EQ(number.GetFeverLevelType(), SkillFeverLevelType::SflAll);
    // One decimal is kept. 2.25 is exact in binary and so a true tie: it must go up to 2.3, where
    // rounding half to even would give 2.2.
    EXPECT_EQ(number.ToDebugString(), "2.3");
    EXPECT_EQ(SkillValue().ToDebugString(), "");
}

TEST(SkillCheckTiming, ReadsANameWithCaseOrItsNumber) {
    struct Case {
        const char* text;
        bool read;
        SkillCheckTimingType timing;
    };
    const Case cases[] = {
        {"", false, SkillCheckTimingType::SctGameStart},
        {"SctCritical", true, SkillCheckTimingType::SctCritical},
        {"14", true, SkillCheckTimingType::SctCritical},
        {"sctcritical", false, SkillCheckTimingType::SctGameStart},
        {"99", true, static_cast<SkillCheckTimingType>(99)}, // kept, and matches no moment of play
        {"SctCritical ", false, SkillCheckTimingType::SctGameStart},
    };
    for (const Case& c : cases) {
        SkillCheckTiming timing;
        EXPECT_EQ(timing.Parse(c.text), c.read) << c.text;
        // Checked after a failed parse as well: a fresh object then reads SctGameStart, so the
        // return value alone tells a failure from that moment.
        EXPECT_EQ(timing.CheckTiming(), c.timing) << c.text;
    }
}

TEST(SkillCondition, TakesTheItemsThatReadAndDropsTheRest) {
    SkillCondition condition;
    EXPECT_FALSE(condition.Parse(""));
    // Eight pieces go in and four come out. Dropped are the empty piece in ";;", "#5" without a
    // condition name, "ScHpPercent|#3" without a comparison name, and the item with the unknown
    // "SccBogus". A surplus third part such as "ignored" does not cost the item its place.
    ASSERT_TRUE(condition.Parse(
        "ScNoteJudgeType|SccEqual#SjPerfect;;ScComboCount|SccGreaterThanEqual#50;#5;ScAlwaysTrue|;ScHpPercent|#3;"
        "ScNoteType#SnLong|SccBogus;ScCellFamilyTypeCount#SfLucky|SccGreaterThanEqual#2|ignored"));
    const List<SkillCondition::ConditionItem>& items = condition.Conditions();
    ASSERT_EQ(items.Count(), 4);
    EXPECT_EQ(items[0].ConditionType(), SkillConditionType::ScNoteJudgeType);
    EXPECT_EQ(items[0].CompareValue().GetJudgeType(), SkillJudgeType::SjPerfect);
    EXPECT_EQ(items[1].CompareType(), SkillConditionCompareType::SccGreaterThanEqual);
    EXPECT_EQ(items[1].CompareValue().GetNumber(), 50);
    // An item that ends in "|" compares for equality with nothing.
    EXPECT_EQ(items[2].ConditionType(), SkillConditionType::ScAlwaysTrue);
    EXPECT_EQ(items[2].CompareType(), SkillConditionCompareType::SccEqual);
    EXPECT_EQ(items[2].CompareValue().Type(), Kind::Empty);
    EXPECT_EQ(items[3].ConditionValue().GetFamilyType(), SkillFamilyType::SfLucky);
    EXPECT_TRUE(condition.IsCellTypeBonusMission());
    EXPECT_FALSE(condition.IsClothesTypeBonusMission());

    // The argument stands on the left of the comparison: 50 >= 50 holds, 49 >= 50 does not.
    EXPECT_TRUE(items[1].DoCompare(50));
    EXPECT_FALSE(items[1].DoCompare(49));
}

TEST(SkillEffect, TakesItemsWithATargetAndAnApplyPart) {
    SkillEffect effect;
    // Of seven items four stay. "StNoteAll|SdCount#2" has no apply part, "S|St|Sa|" has bare
    // prefixes, and "Sd#1" has neither target nor apply part. "SaIncrease#10|StHp#" stays although
    // its target comes last, so parts are told apart by prefix and not by order.
    ASSERT_TRUE(effect.Parse("StNoteAll|StsNoteFamilyType#SfScore|StsFeverLevel#SflFever|SaIncreasePercent#20|"
                             "SdTimeOut#5;StNoteAll|SdCount#2;SaIncrease#10|StHp#;StTypo|SaAssign#1;"
                             "StSuperFeverGaugeDecrease#5|SaDecrease#1|SdTimeOutTick#10#1;S|St|Sa|;Sd#1"));
    const List<SkillEffect::EffectItem>& items = effect.Effects();
    ASSERT_EQ(items.Count(), 4);

    const SkillEffect::EffectItem& first = items[0];
    EXPECT_EQ(first.GetApplyTarget().Type(), SkillTargetType::StNoteAll);
    ASSERT_TRUE(first.TargetStatus());
    ASSERT_EQ(first.TargetStatus()->Count(), 2);
    EXPECT_EQ((*first.TargetStatus())[1].Type(), SkillTargetStatusType::StsFeverLevel);
    EXPECT_EQ(first.GetApplyType().Type(), SkillApplyType::SaIncreasePercent);
    EXPECT_EQ(first.GetApplyType().Value().GetNumber(), 20);
    EXPECT_EQ(first.GetDestroyType().Type(), SkillDestroyType::SdTimeOut);
    EXPECT_EQ(first.GetDestroyType().Value1().GetNumber(), 5);

    // Without a destroy part an item lasts by count, and -1 never runs out.
    const SkillEffect::EffectItem& second = items[1];
    EXPECT_EQ(second.GetApplyTarget().Type(), SkillTargetType::StHp);
    EXPECT_EQ(second.GetApplyTarget().Value().Type(), Kind::Empty);
    EXPECT_FALSE(second.TargetStatus());
    EXPECT_EQ(second.GetDestroyType().Type(), SkillDestroyType::SdCount);
    EXPECT_EQ(second.GetDestroyType().Value1().GetNumber(), -1);
    // The default limit reads as -1 while its type stays Empty, which sets it apart from a number
    // written in the text.
    EXPECT_EQ(second.GetDestroyType().Value1().Type(), Kind::Empty);

    // A misspelled target still counts as present, with the first member.
    EXPECT_EQ(items[2].GetApplyTarget().Type(), SkillTargetType::StNoteAll);
    EXPECT_EQ(items[2].GetApplyType().Type(), SkillApplyType::SaAssign);
    // An upper-case S after "St" is a target, not a status.
    EXPECT_EQ(items[3].GetApplyTarget().Type(), SkillTargetType::StSuperFeverGaugeDecrease);
    EXPECT_EQ(items[3].GetDestroyType().Type(), SkillDestroyType::SdTimeOutTick);
    EXPECT_EQ(items[3].GetDestroyType().Value2().GetNumber(), 1);
}

/// A record whose handler notes the game times at which it applied, and counts down.
struct Applications : Object {
    List<double> times;
    int removed = 0;
};

// Parses one effect item and opens a runtime record for it at the given game time. The handler
// holds its own reference to seen, so several records can add to one list.
Ref<SkillEffect::RuntimeData> Record(const std::string& item, double elapsed, const Ref<Applications>& seen) {
    SkillEffect::EffectItem parsed;
    EXPECT_TRUE(parsed.Parse(item));
    const auto record = MakeRef<SkillEffect::RuntimeData>(
        [seen](const SkillEffect::EffectItem&, SkillEffect::RuntimeData& data, const SkillEffect::RuntimeParam& param,
               bool apply) {
            if (!apply) {
                ++seen->removed;
                return;
            }
            seen->times.Add(param.elapsed);
            // The countdown is the handler's work, and the record stops applying once it reaches
            // 0. An unlimited count of -1 must stay as it is, hence the test for above zero.
            if (data.RemainCount() > 0) data.SetRemainCount(data.RemainCount() - 1);
        });
    record->Open(parsed, elapsed);
    return record;
}

// "#60#1" gives a life of 60 seconds and a tick of 1. Once at least one tick has passed, an update
// rounds the number of ticks since the last one up and places them backwards from the current
// time. So 1.008 gives two, at 0.008 and 1.008, which makes three with the one from Apply at 0.
TEST(SkillRuntime, TicksRoundUpSoThatAStartedTickCountsWhole) {
    const auto seen = MakeRef<Applications>();
    const auto late = Record("StHp|SaIncrease#3|SdTimeOutTick#60#1", 0, seen);
    late->Apply({.elapsed = 0});
    late->OnUpdate({.elapsed = 1.008});
    ASSERT_EQ(seen->times.Count(), 3);
    EXPECT_NEAR(seen->times[1], 0.008, 1e-9);
    EXPECT_EQ(seen->times[2], 1.008);
    EXPECT_EQ(late->LastTick(), 1.008);

    seen->times.Clear();
    const auto record = Record("StHp|SaIncrease#3|SdTimeOutTick#60#1", 0, seen);
    record->Apply({.elapsed = 0});
    record->OnUpdate({.elapsed = 1});
    EXPECT_EQ(seen->times, (List<double>{0, 1})); // exactly one tick later: once
    record->OnUpdate({.elapsed = 1.5});
    EXPECT_EQ(seen->times.Count(), 2); // less than a tick: not yet
    // The update at 1.5 left the last tick at 1, so 2.25 seconds are due. Rounded up, that is
    // three ticks counted back from 3.25.
    record->OnUpdate({.elapsed = 3.25});
    EXPECT_EQ(seen->times, (List<double>{0, 1, 1.25, 2.25, 3.25}));
    EXPECT_FALSE(record->IsFinished(60));
    // The life includes its last moment: at 60 the record still runs, and it is over past that.
    EXPECT_TRUE(record->IsFinished(60.5));
    // An apply after the end does not reach the handler, but UnApply below still does, so an
    // effect can be taken back after it has run out.
    record->Apply({.elapsed = 61});
    EXPECT_EQ(seen->times.Count(), 5);
    record->UnApply({.elapsed = 61});
    EXPECT_EQ(seen->removed, 1);
}

TEST(SkillRuntime, ACountRunsOutAndZeroNeverApplies) {
    const auto seen = MakeRef<Applications>();
    const auto twice = Record("StNoteAll|SaIncrease#1|SdCount#2", 3, seen);
    EXPECT_EQ(twice->ActivateElapsed(), 3);
    // The count goes from 2 to 0 with the applies at 3 and 4; those at 5 and 6 no longer reach the
    // handler.
    for (int i = 0; i < 4; ++i) twice->Apply({.elapsed = 3.0 + i});
    EXPECT_EQ(seen->times.Count(), 2);
    EXPECT_TRUE(twice->IsFinished(100));

    const auto never = Record("StNoteAll|SaIncrease#1|SdCount#0", 0, seen);
    EXPECT_TRUE(never->IsFinished(0));
    never->Apply({.elapsed = 0});
    EXPECT_EQ(seen->times.Count(), 2);

    const auto forever = Record("StNoteAll|SaIncrease#1", 0, seen);
    EXPECT_EQ(forever->RemainCount(), -1);
    EXPECT_FALSE(forever->IsFinished(1e9));
}

}
}
