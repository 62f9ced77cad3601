/*
 * Checks how a mission's condition is parsed from text and compared with a value observed in play,
 * and which bit each mission of a stage holds. The comparison goes by the kind of the condition as
 * well as by its operator: SccEqual asks for the same value in one kind and for a multiple in
 * another.
 */
#include <gmock/gmock.h>

#include "features/stage/model/mission_rule.h"

namespace Program::Model::Service::Content::MissionRule {
namespace {

/// The first item of a condition text.
Item FirstItem(const char* text) {
    CellSkill::SkillCondition condition;
    EXPECT_TRUE(condition.Parse(text)) << text;
    // A text that yields no condition gives a default Item, so that the first element of an empty
    // list is not read.
    return condition.Conditions().IsEmpty() ? Item() : condition.Conditions()[0];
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
        {"ScComboCount#0|SccEqual#7", 7, true},
        {"ScComboCount#0|SccNotEqual#7", 8, true},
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
        EXPECT_EQ(IsMet(FirstItem(condition), value), met) << condition << " with " << value;
    }
}

TEST(MissionRuleTest, TheMissionsOfAStageHoldTheirOwnBits) {
    EXPECT_EQ(MissionFlag(0), 1);
    EXPECT_EQ(MissionFlag(1), 2);
    EXPECT_EQ(MissionFlag(2), 4);
    // The bit doubles for 0 to 2. An index of 5 gets no bit of its own, such as 32, but the same 1
    // as index 0.
    EXPECT_EQ(MissionFlag(5), 1);
}

}
}
