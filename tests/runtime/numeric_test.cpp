/*
 * Checks number conversions and saturating arithmetic at the edges of their types, then that a
 * seeded generator repeats itself and keeps to its bounds.
 */
#include "runtime/numeric.h"

#include <gtest/gtest.h>

#include "runtime/exception.h"
#include "runtime/random.h"

namespace {

TEST(Numeric, CastsAndSumsAreDefinedAtTheLimits) {
    EXPECT_EQ(TruncateToInt(NAN), 0);
    EXPECT_EQ(TruncateToInt(-1.9), -1);
    EXPECT_EQ(TruncateToInt<int64_t>(0x1p63), INT64_MAX);
    EXPECT_EQ(TruncateToInt<uint32_t>(-INFINITY), 0u);
    // A tie goes to the even neighbour: 2.5 gives 2, and -3.5 gives -4.
    EXPECT_EQ(RoundToInt(2.5), 2);
    EXPECT_EQ(RoundToInt(-3.5), -4);
    EXPECT_EQ(SaturatingSubtract(5, INT32_MIN), INT32_MAX);
    EXPECT_EQ(SaturatingMultiply(INT32_MAX, -2), INT32_MIN);
    // The plain C++ remainder is undefined here, because INT32_MIN / -1 does not fit in int32_t.
    EXPECT_EQ(CheckedRemainder(INT32_MIN, -1), 0);
    EXPECT_THROW(CheckedDivide(1, 0), DivideByZeroException);
}

TEST(Random, RepeatsForASeedAndCoversItsRange) {
    Random first(7), second(7);
    std::set<int32_t> seen;
    for (int i = 0; i < 200; ++i) {
        const int32_t value = first.Range(-2, 3);
        ASSERT_EQ(value, second.Range(-2, 3));
        seen.insert(value);
    }
    // The upper bound is exclusive, so 3 must be absent.
    EXPECT_EQ(seen, (std::set{-2, -1, 0, 1, 2}));
    EXPECT_EQ(first.Range(4, 4), 4);
    EXPECT_EQ(first.Range(9.0f, 1.0f), 9.0f);
    EXPECT_LT(first.Range(INT64_MIN, INT64_MAX), INT64_MAX);
}

}
