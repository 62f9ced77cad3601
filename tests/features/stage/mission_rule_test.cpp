#include <gmock/gmock.h>

#include "features/stage/model/mission_rule.h"

namespace Program::Model::Service::Content::MissionRule {
namespace {

TEST(MissionRuleTest, AConditionReadsItsItemsByNameOrNumber) {
    const List<Item> items = Parse("ScJudgeTypeCount#SjMiss|SccLessThanEqual#10;14#3|5#2.5|ignored;ScAlwaysTrue");
    ASSERT_EQ(items.Count(), 3);
    EXPECT_EQ(items[0].conditionType, ConditionType::ScJudgeTypeCount);
    EXPECT_EQ(items[0].conditionValue, "SjMiss");
    EXPECT_EQ(items[0].compareType, CompareType::SccLessThanEqual);
    EXPECT_EQ(items[0].CompareNumber(), 10);
    EXPECT_EQ(items[1].compareType, CompareType::SccGreaterThanEqual);
    EXPECT_EQ(items[1].CompareNumber(), 2.5);
    EXPECT_EQ(items[2].compareType, CompareType::SccEqual);
    EXPECT_EQ(items[2].compareValue, "");

    EXPECT_EQ(Parse("ScTotalScore#0|SccGreaterThanEqual#10;NoSuchType#1").Count(), 1);
    EXPECT_TRUE(Parse("").IsEmpty());
    EXPECT_TRUE(Parse("ScTotalScore#0|SccSometimes#1").IsEmpty());
}

TEST(MissionRuleTest, AnObservedValueMeetsTheMissionByItsKind) {
    const struct {
        const char* condition;
        double value;
        bool met;
    } cases[] = {
        {"ScTotalScore#0|SccGreaterThanEqual#30000", 30000, true},
        {"ScTotalScore#0|SccGreaterThanEqual#30000", 29999.5, false},
        {"ScJudgeTypeCount#SjMiss|SccLessThanEqual#10", 10, true},
        {"ScJudgeTypeCount#SjMiss|SccLessThanEqual#10", 11, false},
        {"ScBestComboCount#0|SccGreaterThan#50", 50, false},
        {"ScHpPercent#0|SccLessThan#50", 49.9, true},
        {"ScComboCount#0|SccEqual#7", 7.0000001, true},
        {"ScComboCount#0|SccNotEqual#7", 8, true},
        {"ScComboCount#0|SccNotEqualAll#7", 8, false},
        // The deck, outfit and "all families" tests observe 0 when they fail.
        {"ScCellFamilyTypeEachAll#0|SccEqual", 1, true},
        {"ScCellFamilyTypeEachAll#0|SccEqual", 0, false},
        {"ScClothesCode#0|SccEqual#501", 501, true},
        {"ScCellCode#0|SccEqual#1001", 0, false},
        // Multiples go by the remainder.
        {"ScComboMultipleCount#0|SccEqual#25", 50, true},
        {"ScComboMultipleCount#0|SccEqual#25", 51, false},
        {"ScComboMultipleCount#0|SccNotEqual#25", 51, true},
        {"ScAlwaysTrue", 0, true},
    };
    for (const auto& [condition, value, met] : cases) {
        const List<Item> items = Parse(condition);
        ASSERT_FALSE(items.IsEmpty()) << condition;
        EXPECT_EQ(IsMet(items[0], value), met) << condition << " with " << value;
    }
}

TEST(MissionRuleTest, TheMissionsOfAStageHoldTheirOwnBits) {
    EXPECT_EQ(MissionFlag(0), 1);
    EXPECT_EQ(MissionFlag(1), 2);
    EXPECT_EQ(MissionFlag(2), 4);
    EXPECT_EQ(MissionFlag(5), 1);
}

}
}
