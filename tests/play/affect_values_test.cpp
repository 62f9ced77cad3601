#include <gtest/gtest.h>

#include "play/rules/affect_values.h"

namespace Program::Model::Service::Content::CellSkill {
namespace {

TEST(AffectValues, EffectsOverlapAndEndInAnyOrderAndPercentsNeverTurnTheBaseNegative) {
    AffectValues score;
    score.Open(200);
    score.AddPercent(50);
    score.AddValue(10);
    score.AddPercent(25);
    EXPECT_EQ(score.Value(), 10 + 200 * 1.75);
    score.RemovePercent(50); // the first effect ends before the second
    EXPECT_EQ(score.Value(), 10 + 200 * 1.25);
    score.RemovePercent(7); // never added: nothing changes
    score.RemovePercent(25);
    score.RemoveValue(10);
    EXPECT_EQ(score.Value(), 200);

    score.AddPercent(-80);
    score.AddPercent(-80);
    score.AddValue(5);
    EXPECT_EQ(score.SumPercents(), -100);
    EXPECT_EQ(score.Value(), 5);

    // The change of the result for another base, which is not kept as the base.
    score.Open(100);
    score.AddPercent(10);
    EXPECT_NEAR(score.Calc(200), 220 - 100, 1e-9);
    EXPECT_EQ(score.BaseValue(), 100);
}

}
}
