/*
 * Checks the number helpers where a result is easily off: sign bits, halves, empty ranges,
 * negative input and truncation. The tests share no state, and each compares plain calls with
 * worked results.
 */
#include <gmock/gmock.h>

#include "foundation/math/bit_flag.h"
#include "foundation/math/calculator.h"
#include "foundation/math/linear_step.h"
#include "foundation/math/math_helper.h"
#include "foundation/math/point2.h"
#include "foundation/system_extension.h"

namespace {

using namespace Extension;
using Engine::Vector2;

TEST(BitFlag, WorksInTheWidthOfItsType) {
    EXPECT_EQ(BitFlag::GetField8(7), -128);
    EXPECT_EQ(BitFlag::Count(int16_t{-1}), 16);
    EXPECT_EQ(BitFlag::SetField(UINT64_MAX, 63, false), uint64_t{INT64_MAX});
    EXPECT_THAT([] { BitFlag::SetField(uint8_t{0}, 8, true); },
                testing::ThrowsMessage<ArgumentOutOfRangeException>("BITFLAG:GET_FIELD_8U:INDEX:8"));
}

TEST(LinearStep, SnapsHalvesToTheEvenStep) {
    const Lumo3D::LinearStep four(10, 30, -2, 2);
    // Four steps of 0.25: 0.375 is 1.5 steps and goes to 2, 0.125 is 0.5 steps and goes to 0. The
    // value 16 lies at 0.3 between 10 and 30, or 1.2 steps, and goes to 1.
    EXPECT_EQ(four.ToSteppedNormal(0.375f), 0.5f);
    EXPECT_EQ(four.ToSteppedNormal(0.125f), 0);
    EXPECT_EQ(four.ToSteppedNormalWithValue(16), 0.25f);
    EXPECT_EQ(four.NormalToOptionValue(four.OptionValueToNormal(-1)), -1);
    EXPECT_EQ(four.NormalToStep(-1), 0u);
    const Lumo3D::LinearStep none(0, 1, -1, -5);
    EXPECT_EQ(none.ToSteppedNormal(1.7f), 1);
    EXPECT_EQ(none.Unit(), 0);
}

TEST(MathHelper, AFixedStepGoesTheSameDistanceInEveryDirection) {
    for (const Vector2 dest : {Vector2(6, 8), Vector2(-6, 8), Vector2(6, -8), Vector2(-6, -8), Vector2(0, 10)}) {
        // Each target is 10 away, so a step of 1 leaves 9; a step of 11 stops at the target
        // instead of passing it.
        EXPECT_NEAR(Vector2::Distance(MathHelper::Translate4Fixed({}, dest, 1, false), dest), 9, 1e-5);
        EXPECT_EQ(MathHelper::Translate4Fixed({}, dest, 11, false), dest);
    }
}

TEST(MathHelper, WrapsBouncesAndEases) {
    EXPECT_EQ(MathHelper::Mod(-1, 5), 4);
    // From 0 on the result climbs 2, 3, 4, 5 and falls 4, 3, a period of 6; equal bounds would
    // make the period 0.
    EXPECT_EQ(Oscillate::CalcI(4, 2, 5), 4);
    EXPECT_EQ(Oscillate::CalcI(-1, 2, 5), 3);
    EXPECT_THROW(Oscillate::CalcI(1, 2, 2), DivideByZeroException);
    EXPECT_FLOAT_EQ(MathHelper::CalculateATS(11, 10, 4, 0.5f, 0.1f), 0.3f);
    EXPECT_FLOAT_EQ(MathHelper::CalculateATS(1e9f, 4, 0.5f, 0.1f), 0.1f);
}

TEST(Point2, ComparesWithEitherKindOfPoint) {
    // The integer point cuts the other's coordinates towards zero, so 1.9 becomes 1; the float
    // point compares them as they are.
    EXPECT_TRUE(Point2(1, -1).Equals(Point2f(1.9f, -1.9f)));
    EXPECT_FALSE(Point2f(1.9f, -1.9f).Equals(Point2(1, -1)));
    EXPECT_FALSE(Point2::Zero.Equals(nullptr));
}

TEST(Calculator, OnlyReachingHasPartialProgress) {
    using enum Calculator::Operator;
    EXPECT_EQ(Calculator::Progress(GreatorOrEqual, 200, 50), 0.25);
    EXPECT_EQ(Calculator::Progress(GreatorOrEqual, 0, 50), 0);
    EXPECT_EQ(Calculator::Progress(LessOrEqual, 10, 12), 0);
    EXPECT_EQ(Calculator::Progress(LessOrEqual, 10, 10), 1);
}

TEST(SystemExtension, PacksFiltersAndCompares) {
    using namespace SystemExtension;
    // The blue part, 0.5 * 255 = 127.5, is cut to 127, or 7F.
    EXPECT_EQ(ToHexRGB(1.0f, 0.0f, 0.5f), 0xFF007Fu);
    EXPECT_EQ(ToHexRGBA(0x12, 0x34, 0x56, 0x78), 0x12345678u);
    EXPECT_FALSE(ToFilter("abc", "b", Filter::ContainsInv));
    // A longer second list still counts as equal when its beginning matches.
    EXPECT_TRUE(SequenceObjectEqual(List<int>{1, 2}, List<int>{1, 2, 3}));
    EXPECT_FALSE(SequenceObjectEqual(List<int>{1, 2}, List<int>{1, 3}));
    EXPECT_THROW(RandomRange(2, 1), ArgumentOutOfRangeException);
}

}
